// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The greatest common divisor and the cycle count of three gears.

#include <cstdint>

namespace gyr {

// Euclid by remainders. The first division is always made, so a zero
// operand (with the other zero or positive) raises EDivByZero.
std::int32_t GcdOf(std::int32_t a, std::int32_t b);

// The number of turns of the first arm after which the figure closes:
// lcm(G2 div gcd(G1, G2), G3 div gcd(G1, G3)), the product kept to its low
// 32 bits.
std::int32_t CycleCountOf(std::int32_t g1, std::int32_t g2, std::int32_t g3);

} // namespace gyr
