// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 32-bit signed integer arithmetic as the figure and the cycle count need it:
// products wrap to their low 32 bits, division truncates toward zero, and
// nothing is undefined behaviour.

#include <cstdint>

namespace gyr {

// Low 32 bits of a wider value, as a signed 32-bit integer.
constexpr std::int32_t Wrap32(std::int64_t v) noexcept
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

constexpr std::int32_t MulWrap(std::int32_t a, std::int32_t b) noexcept
{
    return Wrap32(static_cast<std::int64_t>(a) * b);
}

constexpr std::int32_t AddWrap(std::int32_t a, std::int32_t b) noexcept
{
    return Wrap32(static_cast<std::int64_t>(a) + b);
}

// a div b, truncating toward zero. Raises EDivByZero for b = 0; the one
// overflowing case (minimum div -1) wraps back to the minimum.
std::int32_t Div32(std::int32_t a, std::int32_t b);

// a mod b with the sign of a. Raises EDivByZero for b = 0.
std::int32_t Mod32(std::int32_t a, std::int32_t b);

} // namespace gyr
