// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the fast way rounds a coordinate to what the exact step keeps: the low
// 32 bits of the nearest 64-bit integer, ties to even. In doubles, without a
// conversion instruction, so that the loops over it vectorise.
//
// Adding and taking away 1.5 * 2^52 rounds a double r below 2^51 in
// magnitude to an integer, ties to even, in the default rounding mode:
// r + 1.5 * 2^52 is 1.5 * 2^52 + round(r) exactly, with round(r) + 2^51 in
// its significand, whose low 32 bits are those of round(r); and
// r - round(r) comes out exactly.
//
// Larger coordinates (below 2^64) first lose the multiple of 2^32 nearest to
// them (Wrap): v times 2^-32 is exact and lies below 2^51, so the same trick
// rounds it to an integer m; v - m * 2^32 is exact too (both are multiples
// of ulp(v), and the difference is at most 2^31 <= |v| when m is not 0).
// The remainder r lies in [-2^31, 2^31], differs from v by a multiple of
// 2^32 (an even number, so ties round alike), and rounds as above: to the
// low 32 bits of round(v), with r - round(r) = v - round(v).

#include <bit>
#include <cstdint>

namespace gyr {

inline constexpr double kRoundingShift = 0x1.8p52;
inline constexpr double kWrapTurn = 0x1p32;
// Below this no coordinate needs wrapping before it is rounded.
inline constexpr double kUnwrappedCoordinate = 0x1p50;

// v less the multiple of 2^32 nearest to it, exactly; |v| < 2^64.
inline double Wrap(double v)
{
    const double turns = (v * (1 / kWrapTurn) + kRoundingShift) - kRoundingShift;
    return v - turns * kWrapTurn;
}

// The low 32 bits of the integer nearest to r (|r| < 2^51), and r less that
// integer in fraction.
inline std::int32_t RoundedLowBits(double r, double& fraction)
{
    const double shifted = r + kRoundingShift;
    fraction = r - (shifted - kRoundingShift);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(shifted)));
}

} // namespace gyr
