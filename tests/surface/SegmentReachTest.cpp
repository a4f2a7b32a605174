// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The quick test that a segment passes the picture by: it never rejects a
// segment that paints, with any pen, and it agrees with exact integer
// geometry for segments that reach far beyond the picture, where its own
// rounding is largest.
#include "surface/LineWalk.h"
#include "surface/PathPainter.h"
#include "surface/PixelBuffer.h"
#include "surface/SegmentReach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace gyr {
namespace {

// Whether the walk of a segment, taken step by step from its start, with a
// pen penWidth wide, paints a pixel of a width × height picture.
bool WalkPaints(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int width, int height,
                int penWidth)
{
    const std::int64_t dx = std::llabs(x1 - x0), dy = std::llabs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    std::int64_t err = (dx > dy ? dx : -dy) / 2;
    std::int64_t x = x0, y = y0;
    const int lo = penWidth > 1 ? -(penWidth / 2) : 0;
    const int hi = penWidth > 1 ? lo + penWidth : 1;
    for (std::int64_t k = 0; k < std::max(dx, dy); ++k) {
        for (int oy = lo; oy < hi; ++oy)
            for (int ox = lo; ox < hi; ++ox)
                if (x + ox >= 0 && x + ox < width && y + oy >= 0 && y + oy < height)
                    return true;
        const std::int64_t e = err;
        if (e > -dx)
            err -= dy, x += sx;
        if (e < dy)
            err += dx, y += sy;
    }
    return false;
}

TEST(SegmentReach, NoSegmentThatPaintsIsTakenForOneThatPassesBy)
{
    std::mt19937_64 random(17);
    std::uniform_int_distribution<int> near(-40, 52);
    int passedBy = 0;
    for (int penWidth : {1, 2, 3, 4}) {
        const ReachBox reach = PaintReach(12, 9, penWidth);
        for (int n = 0; n < 30000; ++n) {
            const int x0 = near(random), y0 = near(random), x1 = near(random), y1 = near(random);
            const bool misses = SegmentMissesBox(x0, y0, x1, y1, reach);
            if (misses) {
                ++passedBy;
                ASSERT_FALSE(WalkPaints(x0, y0, x1, y1, 12, 9, penWidth))
                    << x0 << ',' << y0 << " to " << x1 << ',' << y1 << ", pen " << penWidth;
            }
        }
    }
    // Most of these segments pass the small picture by, and are found to.
    EXPECT_GT(passedBy, 4 * 30000 / 2);
}

// Exact integer geometry: whether the segment meets the closed box.
bool ExactlyMeets(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, std::int64_t left,
                  std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    if (std::max(ax, bx) < left || std::min(ax, bx) > right || std::max(ay, by) < top || std::min(ay, by) > bottom)
        return false;
    using Wide = __int128;
    int positive = 0, negative = 0;
    for (std::int64_t cx : {left, right}) {
        for (std::int64_t cy : {top, bottom}) {
            const Wide cross = Wide(bx - ax) * (cy - ay) - Wide(by - ay) * (cx - ax);
            positive += cross > 0;
            negative += cross < 0;
        }
    }
    return positive < 4 && negative < 4;
}

TEST(SegmentReach, FarReachingSegmentsAgreeWithExactGeometry)
{
    std::mt19937_64 random(19);
    constexpr std::int64_t kFar = std::numeric_limits<std::int32_t>::max();
    std::uniform_int_distribution<std::int64_t> anywhere(-kFar - 1, kFar);
    std::uniform_int_distribution<std::int64_t> graze(-3, 3);
    const ReachBox box = PaintReach(800, 600, 1);
    const auto left = static_cast<std::int64_t>(box.left), top = static_cast<std::int64_t>(box.top);
    const auto right = static_cast<std::int64_t>(box.right), bottom = static_cast<std::int64_t>(box.bottom);
    int met = 0, passed = 0;
    for (int n = 0; n < 200000; ++n) {
        std::int64_t ax = anywhere(random), ay = anywhere(random), bx = 0, by = 0;
        if (n % 2 == 0) {
            // Through a point a few pixels from a corner of the box, on to
            // the far side: the line grazes the corner.
            const std::int64_t cx = ((n / 2) % 2 ? left : right) + graze(random);
            const std::int64_t cy = ((n / 4) % 2 ? top : bottom) + graze(random);
            const std::int64_t scale = 1 + static_cast<std::int64_t>(random() % 3);
            bx = std::clamp(cx + (cx - ax) / scale, -kFar - 1, kFar);
            by = std::clamp(cy + (cy - ay) / scale, -kFar - 1, kFar);
        } else {
            bx = anywhere(random), by = anywhere(random);
        }
        const bool meets = ExactlyMeets(ax, ay, bx, by, left, top, right, bottom);
        met += meets;
        if (SegmentMissesBox(static_cast<double>(ax), static_cast<double>(ay), static_cast<double>(bx),
                             static_cast<double>(by), box)) {
            ++passed;
            ASSERT_FALSE(meets) << ax << ',' << ay << " to " << bx << ',' << by;
        }
    }
    // Both kinds occur, and nearly every segment that misses is found to.
    EXPECT_GT(met, 1000);
    EXPECT_GT(passed, (200000 - met) * 99 / 100);
}

// Runs whose points jump far off the picture and back, some segments
// crossing it and some passing it by: the painter, which skips those that
// pass by, paints what drawing each line in turn paints.
TEST(SegmentReach, PainterSkipsOnlySegmentsThatPassThePictureBy)
{
    std::mt19937_64 random(23);
    std::uniform_int_distribution<int> far(-2000000000, 2000000000);
    std::uniform_int_distribution<int> near(-30, 70);
    std::uniform_int_distribution<int> kind(0, 3);
    for (int penWidth : {1, 2}) {
        std::vector<std::int32_t> xs, ys;
        for (int k = 0; k < 4 * PathPainter::kRun; ++k) {
            const int which = kind(random);
            xs.push_back(which == 0 ? near(random) : far(random));
            ys.push_back(which == 1 ? near(random) : far(random));
        }
        PixelBuffer traced(40, 30, kWhite);
        const std::vector<PixelRect> noExcluded;
        PathPainter painter(traced, penWidth, noExcluded);
        PixelBuffer lines(40, 30, kWhite);
        PixelSurface surface(lines);
        surface.setPenWidth(penWidth);
        surface.setPenColour(0x123456);
        surface.moveTo(20, 15);
        int px = 20, py = 15;
        for (std::size_t from = 0; from < xs.size(); from += PathPainter::kRun)
            painter.trace(px, py, xs.data() + from, ys.data() + from, PathPainter::kRun,
                          [](int) { return Colour{0x123456}; });
        for (std::size_t k = 0; k < xs.size(); ++k)
            surface.lineTo(xs[k], ys[k]);
        const auto painted = std::count_if(lines.data(), lines.data() + 40 * 30,
                                           [](std::uint32_t p) { return (p & 0xFFFFFF) == 0x123456; });
        EXPECT_GT(painted, 100) << "pen " << penWidth;
        EXPECT_TRUE(std::equal(traced.data(), traced.data() + 40 * 30, lines.data())) << "pen " << penWidth;
    }
}

} // namespace
} // namespace gyr
