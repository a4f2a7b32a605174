// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/LineWalk.h"
#include "surface/PathPainter.h"
#include "surface/PixelBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace gyr {
namespace {

using Pixels = std::vector<std::pair<std::int64_t, std::int64_t>>;

// The walk step by step from the start, keeping the pixels inside the box:
// what the skipping walk must reproduce.
Pixels WalkEveryStep(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, const PixelBox& box)
{
    Pixels out;
    const std::int64_t dx = std::llabs(x1 - x0), dy = std::llabs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    std::int64_t err = (dx > dy ? dx : -dy) / 2;
    std::int64_t x = x0, y = y0;
    for (std::int64_t k = 0; k < std::max(dx, dy); ++k) {
        if (box.contains(x, y))
            out.emplace_back(x, y);
        const std::int64_t e = err;
        if (e > -dx)
            err -= dy, x += sx;
        if (e < dy)
            err += dx, y += sy;
    }
    return out;
}

Pixels Walk(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, const PixelBox& box)
{
    Pixels out;
    WalkSegment(x0, y0, x1, y1, box, [&](std::int64_t x, std::int64_t y) { out.emplace_back(x, y); });
    return out;
}

TEST(LineWalk, SkippingToTheBoxGivesTheSamePixelsAsWalkingEveryStep)
{
    std::mt19937_64 random(3);
    struct Range {
        std::int64_t lo, hi;
        int count;
    };
    // Ends near the box, then ends far from it (long walks outside).
    for (const Range& range : {Range{-60, 100, 20000}, Range{-200000, 200000, 40}}) {
        std::uniform_int_distribution<std::int64_t> coordinate(range.lo, range.hi);
        std::uniform_int_distribution<std::int64_t> edge(-5, 45);
        for (int n = 0; n < range.count; ++n) {
            PixelBox box{edge(random), edge(random), 0, 0};
            box.right = box.left + 1 + edge(random) % 40 + 5;
            box.bottom = box.top + 1 + edge(random) % 30 + 5;
            const std::int64_t x0 = coordinate(random), y0 = coordinate(random);
            const std::int64_t x1 = coordinate(random), y1 = coordinate(random);
            ASSERT_EQ(Walk(x0, y0, x1, y1, box), WalkEveryStep(x0, y0, x1, y1, box))
                << x0 << ',' << y0 << " to " << x1 << ',' << y1;
        }
    }
}

constexpr Colour kPen = 0x123456;

TEST(LineWalk, SegmentsWithFarEndsPaintOnlyWhatCrossesThePicture)
{
    PixelBuffer buffer(40, 30, kWhite);
    PixelSurface surface(buffer);
    surface.setPenColour(kPen);
    surface.moveTo(-2147483647 - 1, 5);
    surface.lineTo(2147483647, 5);
    surface.moveTo(-1000000000, -1000000000);
    surface.lineTo(1000000000, 1000000000);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            EXPECT_EQ(buffer.at(x, y) == kPen, y == 5 || x == y) << x << ',' << y;
}

// The pixel surface's own path drawing paints what setting the colour and
// drawing each line in turn paints: paths of short and of long segments,
// inside and across the picture's edges, with any pen width and excluded
// areas.
TEST(LineWalk, PathOnAPixelSurfaceEqualsItsLinesOneByOne)
{
    std::mt19937_64 random(5);
    std::uniform_int_distribution<int> anywhere(-20, 60);
    std::uniform_int_distribution<int> shortStep(-5, 5);
    std::uniform_int_distribution<Colour> colour(0, 3);
    for (int penWidth : {1, 2, 3}) {
        for (bool shortSteps : {true, false}) {
            std::vector<PathPoint> path;
            int x = 7, y = 9;
            for (int k = 0; k < 2000; ++k) {
                x = shortSteps ? std::clamp(x + shortStep(random), -3, 43) : anywhere(random);
                y = shortSteps ? std::clamp(y + shortStep(random), -3, 33) : anywhere(random);
                path.push_back({x, y, 0x100000 * colour(random)});
            }
            auto draw = [&](bool asPath) {
                PixelBuffer buffer(40, 30, kWhite);
                PixelSurface surface(buffer);
                surface.setPenWidth(penWidth);
                if (penWidth == 3)
                    surface.setExcluded({PixelRect{10, 10, 25, 20}});
                surface.moveTo(7, 9);
                if (asPath)
                    surface.drawPath(path);
                else
                    surface.Surface::drawPath(path);
                EXPECT_EQ(surface.currentX(), path.back().x);
                EXPECT_EQ(surface.penColour(), path.back().colour);
                return std::vector<std::uint32_t>(buffer.data(), buffer.data() + 40 * 30);
            };
            EXPECT_EQ(draw(true), draw(false)) << "pen width " << penWidth << (shortSteps ? ", short" : ", long");
        }
    }
}

// A painter tracing runs of steps - repeated points, short and long moves,
// runs inside the picture and runs that leave it - paints what drawing a
// line to each new point paints.
TEST(LineWalk, TracedRunsEqualTheirLinesOneByOne)
{
    std::mt19937_64 random(11);
    std::uniform_int_distribution<int> move(-6, 6);
    std::uniform_int_distribution<int> repeat(0, 3);
    struct Config {
        int penWidth;
        bool excluded;
        int margin;  // how far the points stay inside the 40 x 30 picture
    };
    for (const Config& config : {Config{1, false, 2}, Config{1, false, -8}, Config{1, true, 2}, Config{2, false, -3}}) {
        std::vector<std::int32_t> xs, ys;
        std::vector<Colour> colours;
        int x = 20, y = 15;
        for (int k = 0; k < 3000; ++k) {
            if (repeat(random) != 0) {
                x = std::clamp(x + move(random), config.margin, 39 - config.margin);
                y = std::clamp(y + move(random), config.margin, 29 - config.margin);
            }
            xs.push_back(x);
            ys.push_back(y);
            colours.push_back(0x010203 * static_cast<Colour>(k % 7));
        }
        const std::vector<PixelRect> excluded =
            config.excluded ? std::vector<PixelRect>{{5, 5, 12, 30}} : std::vector<PixelRect>{};

        // Runs of many lengths, the pictures compared after each, so that
        // no mistake hides under later segments.
        PixelBuffer traced(40, 30, kWhite);
        PathPainter painter(traced, config.penWidth, excluded);
        PixelBuffer lines(40, 30, kWhite);
        PixelSurface surface(lines);
        surface.setPenWidth(config.penWidth);
        surface.setExcluded(excluded);
        surface.moveTo(20, 15);
        int px = 20, py = 15;
        int segments = 0, expectedSegments = 0;
        std::uniform_int_distribution<std::size_t> runLength(1, PathPainter::kRun);
        for (std::size_t from = 0; from < xs.size();) {
            const std::size_t to = std::min(xs.size(), from + (from % 3 == 0 ? 1 : runLength(random)));
            segments += painter.trace(px, py, xs.data() + from, ys.data() + from, static_cast<int>(to - from),
                                      [&](int k) { return colours[from + static_cast<std::size_t>(k)]; });
            for (std::size_t k = from; k < to; ++k) {
                if (xs[k] == surface.currentX() && ys[k] == surface.currentY())
                    continue;
                surface.setPenColour(colours[k]);
                surface.lineTo(xs[k], ys[k]);
                ++expectedSegments;
            }
            ASSERT_TRUE(std::equal(traced.data(), traced.data() + 40 * 30, lines.data()))
                << "pen width " << config.penWidth << ", margin " << config.margin << ", steps " << from << " to "
                << to;
            from = to;
        }
        EXPECT_EQ(segments, expectedSegments);
        EXPECT_EQ(px, xs.back());
        EXPECT_EQ(py, ys.back());
    }
}

} // namespace
} // namespace gyr
