// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/WheelColor.h"

#include <array>

namespace gyr {

Colour WheelColor(std::int32_t index)
{
    static constexpr std::array<Colour, 20> kWheel = {
        0xFF0000, 0xFF4400, 0xFF8800, 0xFFCC00, 0xFFFF00, 0xCCEE00, 0x88DD00,
        0x44BB00, 0x00AA00, 0x009944, 0x007788, 0x0044CC, 0x0000FF, 0x4400FF,
        0x8800FF, 0xCC00FF, 0xFF00FF, 0xFF00CC, 0xFF0088, 0xFF0044,
    };
    // % truncates towards zero, so a negative index gives -19 … 0: -20 gives red, while -21 gives
    // -1 and so black.
    const std::int32_t r = index % 20;
    return r < 0 ? kBlack : kWheel[static_cast<std::size_t>(r)];
}

} // namespace gyr
