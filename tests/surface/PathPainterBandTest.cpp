// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/PathPainter.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace gyr {
namespace {

constexpr Colour kPaper = 0xFFFFFF;

struct Walk {
    std::vector<std::int32_t> xs, ys;
    std::vector<Colour> colours;
};

// A path of short and long steps in runs of one colour, some of it off the
// picture, some steps repeated.
Walk RandomWalk(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> shortStep(-3, 3), longX(-width / 2, width + width / 2),
        longY(-height / 2, height + height / 2), kind(0, 9);
    Walk walk;
    int x = width / 2, y = height / 2;
    Colour colour = 0x102030;
    for (int k = 0; k < 3 * PathPainter::kRun; ++k) {
        if (kind(random) == 0) {
            x = longX(random);
            y = longY(random);
        } else {
            x += shortStep(random);
            y += shortStep(random);
        }
        if (k % 37 == 0)
            colour += 0x050301;
        walk.xs.push_back(x);
        walk.ys.push_back(y);
        walk.colours.push_back(colour);
    }
    return walk;
}

void Paint(PathPainter& painter, const Walk& walk, int width, int height)
{
    int x = width / 2, y = height / 2;
    for (std::size_t from = 0; from < walk.xs.size(); from += PathPainter::kRun) {
        const int count = static_cast<int>(std::min<std::size_t>(PathPainter::kRun, walk.xs.size() - from));
        painter.trace(x, y, walk.xs.data() + from, walk.ys.data() + from, count,
                      [&](int k) { return walk.colours[from + static_cast<std::size_t>(k)]; });
    }
}

// A painter of a band of rows paints there exactly what the painter of the
// whole picture paints, and nothing on any other row: bands painted side
// by side make the same picture, whatever the pen, the excluded areas and
// where the band's edges cut the strokes.
TEST(PathPainter, ABandPaintsItsRowsAsTheWholePainterDoesAndNothingElse)
{
    constexpr int kWidth = 61, kHeight = 47;
    const std::vector<PixelRect> panels{{40, 0, 61, 20}, {5, 30, 15, 33}};
    for (const int penWidth : {1, 2, 3, 13}) {
        for (const bool withPanels : {false, true}) {
            const std::vector<PixelRect> excluded = withPanels ? panels : std::vector<PixelRect>{};
            const Walk walk = RandomWalk(kWidth, kHeight, static_cast<unsigned>(penWidth * 2 + withPanels));
            PixelBuffer whole(kWidth, kHeight, kPaper);
            PathPainter wholePainter(whole, penWidth, excluded);
            Paint(wholePainter, walk, kWidth, kHeight);
            long painted = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    painted += whole.at(x, y) != kPaper ? 1 : 0;
            ASSERT_GT(painted, kWidth * kHeight / 4) << "pen " << penWidth;

            for (const int rows : {1, 5, 16}) {
                for (int top = -rows / 2; top < kHeight; top += rows) {
                    PixelBuffer band(kWidth, kHeight, kPaper);
                    PathPainter bandPainter(band, penWidth, excluded, top, top + rows);
                    Paint(bandPainter, walk, kWidth, kHeight);
                    long wrong = 0;
                    for (int y = 0; y < kHeight; ++y) {
                        const bool inBand = y >= top && y < top + rows;
                        for (int x = 0; x < kWidth; ++x)
                            wrong += band.at(x, y) != (inBand ? whole.at(x, y) : kPaper) ? 1 : 0;
                    }
                    EXPECT_EQ(wrong, 0) << "pen " << penWidth << (withPanels ? " with panels" : "") << ", rows "
                                        << top << " to " << top + rows;
                }
            }
        }
    }
}

} // namespace
} // namespace gyr
