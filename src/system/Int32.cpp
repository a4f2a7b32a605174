// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/Int32.h"

#include "system/Errors.h"

namespace gyr {

std::int32_t Div32(std::int32_t a, std::int32_t b)
{
    if (b == 0)
        throw EDivByZero();
    // Widening to 64 bits lets the minimum div -1 give 2147483648 without undefined behaviour;
    // Wrap32 brings it back to the minimum.
    return Wrap32(static_cast<std::int64_t>(a) / b);
}

std::int32_t Mod32(std::int32_t a, std::int32_t b)
{
    if (b == 0)
        throw EDivByZero();
    // In 64 bits the minimum mod -1 is simply 0, and any remainder fits 32 bits.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(a) % b);
}

} // namespace gyr
