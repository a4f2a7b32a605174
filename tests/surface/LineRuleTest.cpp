// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/PixelBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gyr {
namespace {

// A colour used only as the pen in these tests, so Rows marks with '#' exactly the pixels a line
// or outline painted, and not the white ground or a brush fill.
constexpr Colour kPen = 0x123456;

// The buffer as rows of '#' (pen) and '.' (anything else).
std::vector<std::string> Rows(const PixelBuffer& b)
{
    // One string per row, so a failed comparison prints the whole picture.
    std::vector<std::string> rows;
    for (int y = 0; y < b.height(); ++y) {
        std::string row;
        for (int x = 0; x < b.width(); ++x)
            row += b.at(x, y) == kPen ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// The expected rows describe the 5 × 4 buffer that each case paints into.
struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
    std::vector<std::string> expected;
};

class LineRule : public ::testing::TestWithParam<LineCase> {};

// Ends are exclusive: "horizontal" from (0, 1) to (4, 1) paints columns 0 to 3. A zero-length line
// paints nothing. The current point still moves to the end when the line is clipped or lies wholly
// outside.
TEST_P(LineRule, PaintsTheStartPixelAndNotTheEnd)
{
    const LineCase& c = GetParam();
    PixelBuffer buffer(5, 4, kWhite);
    PixelSurface surface(buffer);
    surface.setPenColour(kPen);
    surface.moveTo(c.x0, c.y0);
    surface.lineTo(c.x1, c.y1);
    EXPECT_EQ(Rows(buffer), c.expected) << c.name;
    EXPECT_EQ(surface.currentX(), c.x1);
    EXPECT_EQ(surface.currentY(), c.y1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineRule,
    ::testing::Values(
        LineCase{"horizontal", 0, 1, 4, 1, {".....", "####.", ".....", "....."}},
        LineCase{"leftwards", 4, 1, 0, 1, {".....", ".####", ".....", "....."}},
        LineCase{"vertical", 2, 0, 2, 3, {"..#..", "..#..", "..#..", "....."}},
        LineCase{"diagonal", 0, 0, 3, 3, {"#....", ".#...", "..#..", "....."}},
        LineCase{"steep", 0, 0, 1, 3, {"#....", "#....", ".#...", "....."}},
        LineCase{"zero length", 2, 2, 2, 2, {".....", ".....", ".....", "....."}},
        LineCase{"one pixel", 2, 2, 3, 2, {".....", ".....", "..#..", "....."}},
        LineCase{"clipped at the right", 3, 0, 9, 0, {"...##", ".....", ".....", "....."}},
        LineCase{"from negative coordinates", -3, 2, 2, 2, {".....", ".....", "##...", "....."}},
        LineCase{"wholly outside", -5, -5, -1, -1, {".....", ".....", ".....", "....."}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so spaces become underscores.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ')
                ch = '_';
        return n;
    });

TEST(PixelSurface, RectangleHasAPenOutlineAndABrushInside)
{
    PixelBuffer buffer(5, 5, kWhite);
    PixelSurface surface(buffer);
    surface.setPenColour(kPen);
    surface.setBrushColour(0x00FF00);
    // The outline follows the same exclusive-end rule, covering columns and rows 0 to 3. The brush
    // fills only the inside (1 to 2), and (4, 4) stays white.
    surface.rectangle(0, 0, 4, 4);
    EXPECT_EQ(Rows(buffer), (std::vector<std::string>{"####.", "#..#.", "#..#.", "####.", "....."}));
    EXPECT_EQ(buffer.at(1, 1), 0x00FF00u);
    EXPECT_EQ(buffer.at(4, 4), kWhite);
}

TEST(PixelSurface, ExcludedAreasAreNeverPainted)
{
    PixelBuffer buffer(5, 2, kWhite);
    PixelSurface surface(buffer);
    // Columns 3 and 4 of both rows are excluded, so both the line to x = 5 and the brush stop at
    // column 2.
    surface.setExcluded({PixelRect{3, 0, 5, 2}});
    surface.setPenColour(kPen);
    surface.moveTo(0, 0);
    surface.lineTo(5, 0);
    surface.setBrushColour(kPen);
    surface.rectangle(0, 1, 5, 2);
    EXPECT_EQ(Rows(buffer), (std::vector<std::string>{"###..", "###.."}));
}

TEST(PixelSurface, WidePenPaintsASquareAroundEachPixel)
{
    PixelBuffer buffer(5, 5, kWhite);
    PixelSurface surface(buffer);
    surface.setPenColour(kPen);
    surface.setPenWidth(2);
    surface.moveTo(2, 2);
    surface.lineTo(3, 2);
    // For width 2 the square around each pixel runs from -(2 / 2) = -1 to 0. Pixel (2, 2)
    // therefore covers columns and rows 1 to 2, and the excluded end (3, 2) adds nothing.
    EXPECT_EQ(Rows(buffer), (std::vector<std::string>{".....", ".##..", ".##..", ".....", "....."}));
}

// Wide pens paint only what each step uncovers; the picture must be that of
// whole squares at every pixel of the walk, whatever the direction and
// wherever the segment leaves the picture.
TEST(PixelSurface, WidePenEqualsWholeSquaresAtEveryStep)
{
    constexpr int kSize = 40;
    const struct {
        int x0, y0, x1, y1;
    } segments[] = {{5, 5, 30, 12}, {30, 12, 8, 35}, {20, 20, 20, 3}, {2, 38, 37, 1},
                    {-10, 15, 50, 25}, {35, 35, 4, 30}, {18, -6, 22, 46}, {10, 10, 11, 11}};
    for (const int width : {2, 3, 4, 7, 13}) {
        PixelBuffer painted(kSize, kSize, kWhite);
        PixelSurface surface(painted);
        surface.setPenWidth(width);
        PixelBuffer expected(kSize, kSize, kWhite);
        // Each segment gets its own colour, so painting overlaps in the wrong order shows up as a
        // differing pixel.
        Colour colour = 0x100000;
        for (const auto& s : segments) {
            colour += 0x010203;
            surface.setPenColour(colour);
            surface.moveTo(s.x0, s.y0);
            surface.lineTo(s.x1, s.y1);
            // Whole squares around each pixel of the one-pixel walk.
            PixelBuffer walk(kSize + 2 * kSize, kSize + 2 * kSize, kWhite);
            PixelSurface thin(walk);
            thin.setPenColour(kPen);
            thin.moveTo(s.x0 + kSize, s.y0 + kSize);
            thin.lineTo(s.x1 + kSize, s.y1 + kSize);
            // Squares span offsets lo to lo + width - 1. For width 3 that is -1 to 1; for width 4
            // it is -2 to 1.
            const int lo = -(width / 2);
            for (int wy = 0; wy < walk.height(); ++wy)
                for (int wx = 0; wx < walk.width(); ++wx)
                    if (walk.at(wx, wy) == kPen)
                        for (int dy = lo; dy < lo + width; ++dy)
                            for (int dx = lo; dx < lo + width; ++dx)
                                if (expected.contains(wx - kSize + dx, wy - kSize + dy))
                                    expected.set(wx - kSize + dx, wy - kSize + dy, colour);
        }
        long differing = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                differing += painted.at(x, y) != expected.at(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << "pen width " << width;
    }
}

} // namespace
} // namespace gyr
