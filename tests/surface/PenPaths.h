// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paths of a wide pen for the painters' tests, and the picture they should
// make: whole squares around every pixel of each walk, in order.

#include "surface/LineWalk.h"
#include "surface/PathPainter.h"

#include <random>
#include <vector>

namespace gyr::test {

inline constexpr Colour kPaper = 0xFFFFFF;

struct Segment {
    int x0, y0, x1, y1;
    Colour colour;
};

// The plain definition: a whole square around every pixel of each walk, in
// order, within the rows, never in an excluded area.
inline PixelBuffer WholeSquares(const std::vector<Segment>& path, int width, int height, int penWidth,
                         const std::vector<PixelRect>& excluded, int firstRow, int endRow)
{
    PixelBuffer picture(width, height, kPaper);
    const int lo = -(penWidth / 2);
    const PixelBox everywhere{-1000, -1000, 1000, 1000};
    for (const Segment& s : path)
        WalkSegment(s.x0, s.y0, s.x1, s.y1, everywhere, [&](std::int64_t x, std::int64_t y) {
            for (std::int64_t dy = lo; dy < lo + penWidth; ++dy)
                for (std::int64_t dx = lo; dx < lo + penWidth; ++dx)
                    if (y + dy >= firstRow && y + dy < endRow)
                        PaintPixel(picture, excluded, static_cast<int>(x + dx), static_cast<int>(y + dy), s.colour);
        });
    return picture;
}

// A pen's path as a curve draws it: runs of one colour, each segment
// starting where the one before ended, mostly tiny steps (some of none),
// with some long strides, some off the picture.
inline std::vector<Segment> Path(int width, int height, int longEvery, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> tiny(-1, 1), stride(-2 * width, 2 * width), choose(0, longEvery - 1);
    std::vector<Segment> path;
    int x = width / 2, y = height / 2;
    Colour colour = 0x203040;
    for (int k = 0; k < 1500; ++k) {
        int nx = x + tiny(random), ny = y + tiny(random);
        if (choose(random) == 0) {
            nx = x + stride(random) / 2;
            ny = y + stride(random) / 3;
        }
        // Now and then out to a point a billion pixels away and back
        // across the picture, as values typed far outside the ranges do.
        const bool far = k % 211 == 100;
        if (far) {
            nx = (k % 2 ? 1 : -1) * (1 << 30) + k;
            ny = height / 3 + k % 7 - (1 << 29) * (k % 3 - 1);
        } else if (k % 211 == 101) {
            nx = width / 3, ny = height / 2;
        }
        if (k % 97 == 0)
            colour += 0x010203;
        path.push_back({x, y, nx, ny, colour});
        x = nx, y = ny;
        // Back towards the picture when the walk has wandered off it.
        if (!far && (x < -width || x > 2 * width || y < -height || y > 2 * height))
            x = width / 2, y = height / 2;
    }
    return path;
}

inline long Differing(const PixelBuffer& a, const PixelBuffer& b)
{
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.at(x, y) != b.at(x, y) ? 1 : 0;
    return differing;
}

} // namespace gyr::test
