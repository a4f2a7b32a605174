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

// Raises the error of a division a / b that has no value: EZeroDivide for
// a non-zero a over zero, EInvalidOp for 0 / 0 and a NaN.
[[noreturn]] void FailDivide(long double a, long double b);

// a / b, raising EZeroDivide for a non-zero a over zero and EInvalidOp for
// 0 / 0. Inline: the exact step divides three times.
inline long double CheckedDivide(long double a, long double b)
{
    if (b != 0.0L) {
        const long double q = a / b;
        if (q == q)
            return q;
    }
    FailDivide(a, b);
}

// Nearest integer, ties to even, as a 32-bit value (low 32 bits of the
// 64-bit result); EInvalidOp when the value has no 64-bit integer.
std::int32_t RoundHalfEven(long double v);

} // namespace gyr
