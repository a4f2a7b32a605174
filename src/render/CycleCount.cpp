// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/CycleCount.h"

#include "system/Int32.h"

#include <utility>

namespace gyr {

std::int32_t GcdOf(std::int32_t a, std::int32_t b)
{
    std::int32_t x = a;
    std::int32_t y = b;
    // The larger operand goes first, so the first remainder is of the larger by the smaller:
    // GcdOf(12, 18) takes 18 mod 12 = 6, then 12 mod 6 = 0, and returns 6.
    if (y > x)
        std::swap(x, y);
    do {
        const std::int32_t r = Mod32(x, y);
        x = y;
        y = r;
    } while (y != 0);
    return x;
}

std::int32_t CycleCountOf(std::int32_t g1, std::int32_t g2, std::int32_t g3)
{
    const std::int32_t a = Div32(g2, GcdOf(g1, g2));
    const std::int32_t b = Div32(g3, GcdOf(g1, g3));
    // For gears 6, 4 and 9: a = 4 / 2 = 2, b = 9 / 3 = 3, and the result is 6 / 1 = 6.
    return Div32(MulWrap(a, b), GcdOf(a, b));
}

} // namespace gyr
