// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paints a path from its last segment to its first, within a range of
// rows: each segment only on the pixels that no segment given before it
// (a later one of the path) has painted, so that every pixel ends in the
// colour of the last segment over it - the picture of the path painted
// forwards - while it is stored once, however often the path passes over
// it. A bit a pixel says which are painted. Squares of wide pens, the line
// rule and excluded areas as PathPainter paints them (PenSquares.h).

#include "surface/PenSquares.h"
#include "surface/PixelBuffer.h"

#include <cstdint>
#include <vector>

namespace gyr {

class BackwardPainter {
public:
    // The rows firstRow <= y < endRow of the buffer alone are painted.
    BackwardPainter(PixelBuffer& buffer, int penWidth, const std::vector<PixelRect>& excluded, int firstRow,
                    int endRow);

    // The segment from (x0, y0) towards (x1, y1), its end pixel left out,
    // under every segment given before.
    void segment(int x0, int y0, int x1, int y1, Colour colour);

private:
    void paintSegment(int x0, int y0, int x1, int y1, std::uint32_t value, const PixelBox& box);
    // The pixels of row y at base + each bit set, which were not painted.
    void paint(int y, int base, std::uint64_t bits, std::uint32_t value);

    PixelBuffer& buffer_;
    const std::vector<PixelRect>& excluded_;
    PenSquare pen_;
    int firstRow_, endRow_;
    std::size_t words_;                   // of the painted bits a row
    std::vector<std::uint64_t> painted_;  // a bit a pixel of the rows

    // The first walked pixel of the segment given last: its square is
    // painted throughout. None before the first.
    bool trail_ = false;
    int trailX_ = 0, trailY_ = 0;
    std::vector<WalkRow> walkRows_;  // of a segment whose ends lie far out
};

} // namespace gyr
