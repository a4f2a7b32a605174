// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/PathPainter.h"

#include "surface/LineWalk.h"

#include <algorithm>

namespace gyr {

const PathPainter::ShortSteps& PathPainter::ShortSegmentSteps()
{
    static const ShortSteps table = [] {
        ShortSteps t{};
        for (int dy = -kShort; dy <= kShort; ++dy) {
            for (int dx = -kShort; dx <= kShort; ++dx) {
                auto& steps = t[static_cast<std::size_t>((dy + kShort) * kSide + dx + kShort)];
                std::size_t k = 0;
                WalkSegment(0, 0, dx, dy, PixelBox{-kShort, -kShort, kShort + 1, kShort + 1},
                            [&](std::int64_t x, std::int64_t y) {
                                steps[k++] = {static_cast<int>(x), static_cast<int>(y)};
                            });
            }
        }
        return t;
    }();
    return table;
}

namespace {

// The smallest box holding (x, y) and the points of a run. Inlined into
// each processor's version of its callers, so that it vectorises there.
struct RunBox {
    std::int32_t low, high, top, bottom;
};

[[gnu::always_inline]] inline RunBox RunBoxOf(int x, int y, const std::int32_t* __restrict xs,
                                              const std::int32_t* __restrict ys, int count)
{
    RunBox box{x, x, y, y};
    for (int k = 0; k < count; ++k) {
        box.low = std::min(box.low, xs[k]);
        box.high = std::max(box.high, xs[k]);
        box.top = std::min(box.top, ys[k]);
        box.bottom = std::max(box.bottom, ys[k]);
    }
    return box;
}

} // namespace

__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"))) int
PathPainter::Moves(int x, int y, const std::int32_t* __restrict xs, const std::int32_t* __restrict ys, int count,
                   int width, int height, std::uint8_t* __restrict moves, PixelRect& bounds)
{
    const RunBox run = RunBoxOf(x, y, xs, ys, count);
    if (run.low < 0 || run.top < 0 || run.high >= width || run.bottom >= height)
        return -1;
    bounds = {run.low, run.top, run.high + 1, run.bottom + 1};
    // Inside the picture the differences cannot overflow.
    auto move = [](std::int32_t dx, std::int32_t dy) {
        dx += kShort;
        dy += kShort;
        const bool isShort = static_cast<std::uint32_t>(dx) < kSide && static_cast<std::uint32_t>(dy) < kSide;
        return isShort ? static_cast<std::uint8_t>(dy * kSide + dx) : kLong;
    };
    moves[0] = move(xs[0] - x, ys[0] - y);
    int still = moves[0] == kStill;
    for (int k = 1; k < count; ++k) {
        moves[k] = move(xs[k] - xs[k - 1], ys[k] - ys[k - 1]);
        still += moves[k] == kStill;
    }
    return count - still;
}

__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"))) int
PathPainter::MayPaint(int x, int y, const std::int32_t* __restrict xs, const std::int32_t* __restrict ys, int count,
                      const ReachBox& reach, std::int64_t* __restrict mayPaint)
{
    const ReachBox box = reach;
    // A run wholly beyond one edge of the box paints nothing.
    const RunBox run = RunBoxOf(x, y, xs, ys, count);
    if (run.high < box.left || run.low > box.right || run.bottom < box.top || run.top > box.bottom)
        return 0;
    // The points as doubles first: the test then vectorises.
    alignas(64) std::array<double, kRun + 1> px;
    alignas(64) std::array<double, kRun + 1> py;
    px[0] = x;
    py[0] = y;
    for (int k = 0; k < count; ++k) {
        px[static_cast<std::size_t>(k) + 1] = xs[k];
        py[static_cast<std::size_t>(k) + 1] = ys[k];
    }
    const double* __restrict ax = px.data();
    const double* __restrict ay = py.data();
    // 64-bit flags, as wide as the doubles they come from, keep the loop
    // free of packing.
    std::int64_t may = 0;
    for (int k = 0; k < count; ++k) {
        const std::int64_t m = !SegmentMissesBox(ax[k], ay[k], ax[k + 1], ay[k + 1], box);
        mayPaint[k] = m;
        may += m;
    }
    return static_cast<int>(may);
}

__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"))) int
PathPainter::CountMoves(int x, int y, const std::int32_t* __restrict xs, const std::int32_t* __restrict ys, int count)
{
    int moves = (xs[0] != x) | (ys[0] != y);
    for (int k = 1; k < count; ++k)
        moves += (xs[k] != xs[k - 1]) | (ys[k] != ys[k - 1]);
    return moves;
}

// A pen wider than one pixel paints a square of its width around each pixel
// of the walk (WidePen.h); a one-pixel pen paints the pixel itself.
void PathPainter::Walk(PixelBuffer& buffer, int penWidth, const std::vector<PixelRect>& excluded, int x0, int y0,
                       int x1, int y1, Colour colour, int firstRow, int endRow)
{
    if (penWidth > 1) {
        WidePen(buffer, penWidth, excluded, firstRow, endRow).segment(x0, y0, x1, y1, colour);
        return;
    }
    const int rowsTop = std::max(firstRow, 0);
    const int rowsBottom = std::min(endRow, buffer.height());
    if (rowsTop >= rowsBottom)
        return;
    PixelBox box{0, rowsTop, buffer.width(), rowsBottom};
    if (!excluded.empty()) {
        WalkSegment(x0, y0, x1, y1, box, [&](std::int64_t x, std::int64_t y) {
            PaintPixel(buffer, excluded, static_cast<int>(x), static_cast<int>(y), colour);
        });
        return;
    }
    std::uint32_t* const pixels = buffer.data();
    const std::int64_t stride = buffer.width();
    const std::uint32_t value = 0xFF000000u | colour;
    WalkSegment(x0, y0, x1, y1, box,
                [pixels, stride, value](std::int64_t x, std::int64_t y) { pixels[y * stride + x] = value; });
}

} // namespace gyr
