// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/BackwardPainter.h"

#include "PenPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gyr {
namespace {

using test::Differing;
using test::kPaper;
using test::Path;
using test::Segment;
using test::WholeSquares;

// A path given from its last segment to its first, each painted only where
// no later one did, makes the picture of the path painted forwards: for
// thin and wide pens, in any band of rows, beside excluded areas, with
// tiny steps, strides, colour changes and departures from the picture.
TEST(BackwardPainter, PaintsThePictureOfThePathPaintedForwards)
{
    constexpr int kWidth = 131, kHeight = 41;  // rows of more than two words of bits
    const std::vector<PixelRect> panels{{90, 0, 131, 12}, {4, 25, 14, 29}};
    const struct {
        int firstRow, endRow;
    } rows[] = {{0, kHeight}, {-5, 9}, {13, 14}, {20, 33}, {35, 60}};
    for (const int penWidth : {1, 2, 3, 13}) {
        for (const int longEvery : {2, 15, 400}) {
            for (const bool withPanels : {false, true}) {
                const std::vector<PixelRect> excluded = withPanels ? panels : std::vector<PixelRect>{};
                const std::vector<Segment> path =
                    Path(kWidth, kHeight, longEvery, static_cast<unsigned>(penWidth * 100 + longEvery + 7));
                for (const auto& band : rows) {
                    PixelBuffer painted(kWidth, kHeight, kPaper);
                    BackwardPainter painter(painted, penWidth, excluded, band.firstRow, band.endRow);
                    for (auto s = path.rbegin(); s != path.rend(); ++s)
                        painter.segment(s->x0, s->y0, s->x1, s->y1, s->colour);
                    const PixelBuffer expected =
                        WholeSquares(path, kWidth, kHeight, penWidth, excluded, band.firstRow, band.endRow);
                    EXPECT_EQ(Differing(painted, expected), 0)
                        << "pen " << penWidth << ", a stride every " << longEvery << (withPanels ? ", panels" : "")
                        << ", rows " << band.firstRow << " to " << band.endRow;
                }
            }
        }
    }
}

// What a later segment painted stays, in whatever colour; an earlier one
// fills only around it.
TEST(BackwardPainter, AnEarlierSegmentPaintsOnlyAroundALaterOne)
{
    PixelBuffer painted(9, 5, kPaper);
    const std::vector<PixelRect> none;
    BackwardPainter painter(painted, 3, none, 0, 5);
    painter.segment(4, 2, 5, 2, 0x222222);  // the later: the square around (4, 2)
    painter.segment(1, 2, 4, 2, 0x111111);  // the earlier: squares around (1 … 3, 2)
    std::vector<std::string> rows;
    for (int y = 0; y < 5; ++y) {
        std::string row;
        for (int x = 0; x < 9; ++x)
            row += painted.at(x, y) == kPaper ? '.' : painted.at(x, y) == 0x111111 ? 'a' : 'b';
        rows.push_back(row);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{".........", "aaabbb...", "aaabbb...", "aaabbb...", "........."}));
}

} // namespace
} // namespace gyr
