// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a rectangle paints on every surface: the whole area in the pen colour,
// then the inside, the pen width in from each edge, in the brush colour. The
// right and bottom edges lie outside; the corners may come in either order.

#include "surface/PixelBuffer.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace gyr {

struct RectangleAreas {
    PixelRect outline; // in the pen colour
    PixelRect inside;  // in the brush colour; may be empty
};

// Nothing for a rectangle without area.
inline std::optional<RectangleAreas> RectangleAreasOf(int x1, int y1, int x2, int y2, int penWidth)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    if (x1 == x2 || y1 == y2)
        return std::nullopt;
    const int w = std::max(penWidth, 1);
    return RectangleAreas{{x1, y1, x2, y2}, {x1 + w, y1 + w, x2 - w, y2 - w}};
}

} // namespace gyr
