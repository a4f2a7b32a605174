// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Extended-precision helpers of the figure arithmetic. long double on x86-64
// is the 64-bit-significand format; every named quantity is stored as a
// double after it is computed.

#include <cstdint>

namespace gyr {

// The extended-precision numbers nearest to 1/21 and pi/180.
inline constexpr long double kOneTwentyFirst = 0.047619047619047619047619047619047619047619L;
inline constexpr long double kDegree = 0.0174532925199432957692369076848861271344287188854172545609719144L;

// a / b, raising EZeroDivide for a non-zero a over zero and EInvalidOp for 0 / 0.
long double CheckedDivide(long double a, long double b);

// Nearest integer, ties to even, as a 32-bit value (low 32 bits of the
// 64-bit result); EInvalidOp when the value has no 64-bit integer.
std::int32_t RoundHalfEven(long double v);

} // namespace gyr
