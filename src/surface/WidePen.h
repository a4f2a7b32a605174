// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pen wider than one pixel, painting segments in the order given: each
// paints a square of the pen's width around every pixel of its walk
// (PenSquares.h), within a range of rows, never in the excluded areas.
// Each pixel of those squares is stored once: a short segment paints only
// the side of the square that each step uncovers, a long one its rows as
// spans. After a short segment the pen remembers where its last square
// lies: a segment of the same colour that follows one step away paints
// only what is new, so a curve of many tiny segments (a high slow factor on
// a large picture) costs a side a step, not a square.

#include "surface/PenSquares.h"
#include "surface/PixelBuffer.h"

#include <vector>

namespace gyr {

class WidePen {
public:
    // The rows firstRow <= y < endRow of the buffer alone are painted.
    WidePen(PixelBuffer& buffer, int penWidth, const std::vector<PixelRect>& excluded, int firstRow, int endRow);

    // The segment from (x0, y0) towards (x1, y1), its end pixel left out.
    void segment(int x0, int y0, int x1, int y1, Colour colour);

private:
    // The pixels left <= x < right of one row, or top <= y < bottom of one
    // column, clipped to the picture and the rows, outside the excluded
    // areas.
    void span(int y, int left, int right, std::uint32_t value);
    void column(int x, int top, int bottom, std::uint32_t value);

    PixelBuffer& buffer_;
    const std::vector<PixelRect>& excluded_;
    PenSquare pen_;
    int firstRow_, endRow_;  // the rows painted
    // The pixel whose square was painted last, whole, in trailValue_ and
    // untouched since; none before the first segment and after long ones.
    bool trail_ = false;
    int trailX_ = 0, trailY_ = 0;
    std::uint32_t trailValue_ = 0;
    std::vector<WalkRow> walkRows_;  // of the long segment being painted
};

} // namespace gyr
