// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which segments can paint a picture at all. Most segments of a figure whose
// pen swings far beyond the picture pass it by; a cheap test finds them
// before any walk, both for segments with known ends (the painter) and for
// segments whose ends are known only to lie within a box around an estimate
// (the fast tracer, which then need not compute such ends exactly).

#include <algorithm>
#include <cmath>

namespace gyr {

// A closed box of positions whose edges are integers (below 2^52 in
// magnitude), so that its centre and half-sizes are exact.
struct ReachBox {
    double left = 0, top = 0, right = 0, bottom = 0;

    // by: a whole number of pixels.
    ReachBox widened(double by) const noexcept { return {left - by, top - by, right + by, bottom + by}; }
};

// The box that every segment painting a pixel of a width × height picture
// with a pen penWidth pixels wide meets. The walk of a segment keeps within
// one pixel of the ideal segment (LineWalk.h: its minor coordinate is off by
// less than one), and the pen paints at most penWidth / 2 pixels beyond each
// walked pixel; so a segment that misses the picture's pixels widened by
// 1 + penWidth paints none. One pixel more is kept to spare.
inline ReachBox PaintReach(int width, int height, int penWidth) noexcept
{
    const double pad = std::max(penWidth, 1) + 2.0;
    return {-pad, -pad, width - 1 + pad, height - 1 + pad};
}

// The same for the rows top <= y < bottom of such a picture alone.
inline ReachBox PaintReachOfRows(int width, int top, int bottom, int penWidth) noexcept
{
    const double pad = std::max(penWidth, 1) + 2.0;
    return {-pad, top - pad, width - 1 + pad, bottom - 1 + pad};
}

// True only when the segment from (ax, ay) to (bx, by) certainly misses the
// box: its bounding box lies beside the box, or the box lies wholly on one
// side of the segment's line (the separating axes of a segment and a box).
// The line test projects the box on the normal n of the segment: its centre
// lands at d = n . (centre - a), its corners within r = |nx| hx + |ny| hy
// of that. d and r are computed in doubles (the centre and half-sizes hx,
// hy are exact); their rounding (of n, of centre - a, of the products and
// of the sums: at most 4 * 2^-53 of the sizes of their terms) is covered
// eight times over by a tolerance of 2^-48 of those sizes, so the test can
// only err towards "may meet". Written without branches, so that loops over
// it vectorise.
inline bool SegmentMissesBox(double ax, double ay, double bx, double by, const ReachBox& box) noexcept
{
    const bool beside = (std::max(ax, bx) < box.left) | (std::min(ax, bx) > box.right) |
                        (std::max(ay, by) < box.top) | (std::min(ay, by) > box.bottom);
    const double hx = 0.5 * (box.right - box.left), hy = 0.5 * (box.bottom - box.top);
    const double ux = 0.5 * (box.left + box.right) - ax, uy = 0.5 * (box.top + box.bottom) - ay;
    const double nx = by - ay, ny = ax - bx;
    const double d = nx * ux + ny * uy;
    const double r = std::fabs(nx) * hx + std::fabs(ny) * hy;
    const double size = std::fabs(nx) * (std::fabs(ux) + hx) + std::fabs(ny) * (std::fabs(uy) + hy);
    const bool oneSide = std::fabs(d) > r + size * 0x1p-48;
    return beside | oneSide;
}

} // namespace gyr
