// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/PdfStrokeContent.h"
#include "surface/RecordedSurface.h"

#include "support/PdfDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace gyr {
namespace {

std::string OperatorsOf(const RecordedSurface& page, const std::vector<bool>& hidden = {}, const StrokePen& pen = {})
{
    PdfStrokeOptions options;
    // The fixed page matrix written by every case here. The hidden flags default to none.
    options.matrix = {0.06, -0.06, 10.0199999, 584.98};
    options.pen = pen;
    return PdfStrokeOperators(page.strokes(0, page.size()), hidden, options);
}

// The pixel picture's pen: square, on pixels for odd widths, on corners
// for even ones.
constexpr StrokePen kSquarePen{true, true};

// The operators after the page matrix, one line each.
std::vector<std::string> Drawing(const std::string& operators)
{
    // Keeps only what follows the first "cm\n". The last two lines are the Q closing the stroke
    // group and the Q matching the opening q.
    std::vector<std::string> lines;
    std::istringstream in(operators.substr(operators.find("cm\n") + 3));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

using test::Inflated;

// Starts at (100, 200) with pen width 11 unless another width is given, then draws the points as
// one path.
RecordedSurface PageOfRun(const std::vector<PathPoint>& points, int width = 11)
{
    RecordedSurface page;
    page.setPenWidth(width);
    page.moveTo(100, 200);
    page.drawPath(points);
    return page;
}

TEST(PdfStrokeContent, ARunOfOneColourIsOnePathFromPixelCentreToPixelCentre)
{
    const auto lines = Drawing(OperatorsOf(PageOfRun({{110, 200, 0xFF0000}, {120, 205, 0xFF0000}, {125, 215, 0xFF0000}})));
    // 0 J 1 j sets butt caps and round joins. 0xFF0000 becomes 1 0 0 RG, and the odd width 11 puts
    // every point half a pixel in.
    EXPECT_EQ(lines, (std::vector<std::string>{"q 0 J 1 j", "11 w", "1 0 0 RG", "100.5 200.5 m", "110.5 200.5 l",
                                               "120.5 205.5 l", "125.5 215.5 l", "S", "Q", "Q"}));
}

TEST(PdfStrokeContent, EachChangeOfColourStartsAPathOfItsOwnAndZeroLengthsDrawNothing)
{
    const auto lines = Drawing(OperatorsOf(PageOfRun({{110, 200, 0xFF0000},
                                                 {110, 200, 0x00FF00}, // no length: nothing
                                                 {120, 200, 0x0000FF},
                                                 {130, 200, 0x0000FF},
                                                 {140, 200, 0xFF4400}})));
    // The zero-length green step leaves no operator, not even a colour. 0x44 is 68, and 68 / 255
    // is written as .2667. Each new colour starts with m at the previous run's end.
    EXPECT_EQ(lines, (std::vector<std::string>{"q 0 J 1 j", "11 w", "1 0 0 RG", "100.5 200.5 m", "110.5 200.5 l", "S",
                                               "0 0 1 RG", "110.5 200.5 m", "120.5 200.5 l", "130.5 200.5 l", "S",
                                               "1 .2667 0 RG", "130.5 200.5 m", "140.5 200.5 l", "S", "Q", "Q"}));
}

TEST(PdfStrokeContent, HiddenSegmentsAreLeftOutAndTheRunGoesOnAsANewSubpath)
{
    const RecordedSurface page = PageOfRun({{110, 200, 0xFF0000}, {120, 200, 0xFF0000}, {130, 200, 0xFF0000}, {140, 210, 0xFF0000}});
    // The hidden flags go one per segment. The second segment, 110 to 120, is dropped, and the run
    // goes on with m at 120.
    const auto lines = Drawing(OperatorsOf(page, {false, true, false, false}));
    EXPECT_EQ(lines, (std::vector<std::string>{"q 0 J 1 j", "11 w", "1 0 0 RG", "100.5 200.5 m", "110.5 200.5 l",
                                               "120.5 200.5 m", "130.5 200.5 l", "140.5 210.5 l", "S", "Q", "Q"}));
}

TEST(PdfStrokeContent, ALongRunIsCutIntoPathsThatOverlapByASegment)
{
    std::vector<PathPoint> points;
    for (int i = 1; i <= 2500; ++i)
        points.push_back({100 + i, 200 + i % 2, 0x0000FF});
    const std::string operators = OperatorsOf(PageOfRun(points, 3));
    int paths = 0, lines = 0;
    std::istringstream in(operators);
    for (std::string line; std::getline(in, line);) {
        paths += line == "S";
        lines += line.back() == 'l';
    }
    // 2500 segments at width 3 come out as three paths.
    EXPECT_EQ(paths, 3);
    EXPECT_EQ(lines, 2500 + 2) << "one segment again where each path goes on";
    // The first path stops at x 1100, after 1000 segments. The next one starts a point back, at
    // 1099, so one segment is drawn twice.
    EXPECT_NE(operators.find("1100.5 200.5 l\nS\n1099.5 201.5 m\n1100.5 200.5 l\n1101.5 201.5 l\n"), std::string::npos);
}

TEST(PdfStrokeContent, ARectangleIsItsPenOutlineThenItsBrushInside)
{
    RecordedSurface page;
    page.setPenColour(0x000000);
    page.setBrushColour(0x00FF00);
    page.setPenWidth(2);
    page.rectangle(10, 20, 30, 26);
    page.lineTo(40, 40);
    const auto lines = Drawing(OperatorsOf(page));
    // For rectangle(10, 20, 30, 26) the pen colour fills 20 × 6 and the brush fills inside it,
    // inset by the width 2: 12 22 16 2. The rectangles come before the stroke group. With no
    // moveTo, the line starts at 0, 0.
    EXPECT_EQ(lines, (std::vector<std::string>{"0 0 0 rg", "10 20 20 6 re f", "0 1 0 rg", "12 22 16 2 re f", "q 0 J 1 j",
                                               "2 w", "0 0 0 RG", "0.5 0.5 m", "40.5 40.5 l", "S", "Q", "Q"}));
}

TEST(PdfStrokeContent, TheStreamStartsWithThePageMatrixAndGraphicsStateAndInflatesToTheOperators)
{
    const RecordedSurface page = PageOfRun({{110, 200, 0x123456}});
    PdfStrokeOptions options;
    options.matrix = {0.06, -0.06, 10.0199999, 584.98};
    options.graphicsState = "GSa";
    const std::string operators = PdfStrokeOperators(page.strokes(0, page.size()), {}, options);
    // The scale is written with nine decimals, while 10.0199999 is kept as given.
    EXPECT_EQ(operators.substr(0, operators.find("cm\n") + 3),
              "q\n/GSa gs\n0.060000000 0 0 -0.060000000 10.0199999 584.980000 cm\n");

    const std::vector<std::string> parts = PdfStrokeContent(page.strokes(0, page.size()), {}, options);
    ASSERT_EQ(parts.size(), 1u);
    // A short page is one part, and it inflates to exactly the operator text.
    EXPECT_EQ(Inflated(parts[0]), operators);
}

TEST(PdfStrokeContent, ALongPageComesInPartsSplitBetweenOperators)
{
    std::vector<PathPoint> points;
    // 400000 points, with the colour changing every 7 steps. This is enough text to need more than
    // one part.
    for (int i = 1; i <= 400000; ++i)
        points.push_back({100 + i % 5000, 200 + i / 5000, static_cast<Colour>(i / 7 % 3 * 0x7F)});
    const RecordedSurface page = PageOfRun(points);
    const PageStrokes strokes = page.strokes(0, page.size());
    const std::string operators = PdfStrokeOperators(strokes, {}, {});
    const std::vector<std::string> parts = PdfStrokeContent(strokes, {}, {});
    ASSERT_GE(parts.size(), 2u);
    std::string joined;
    for (const std::string& part : parts) {
        const std::string text = Inflated(part);
        // Each part ends on a newline, so no operator is split between parts.
        EXPECT_EQ(text.back(), '\n');
        joined += text;
    }
    EXPECT_EQ(joined, operators);
}

TEST(PdfStrokeContent, ASquarePenEndsAWholeRunSquareOnItsPixelsOrTheirCorners)
{
    const std::vector<PathPoint> run = {{110, 200, 0xFF0000}, {120, 205, 0xFF0000}};
    // The square pen adds 2 J. The odd width 3 is drawn on pixel centres.
    EXPECT_EQ(Drawing(OperatorsOf(PageOfRun(run, 3), {}, kSquarePen)),
              (std::vector<std::string>{"q 0 J 1 j", "3 w", "2 J", "1 0 0 RG", "100.5 200.5 m", "110.5 200.5 l",
                                        "120.5 205.5 l", "S", "Q", "Q"}));
    // The even width 2 is drawn on pixel corners, with no half-pixel shift.
    EXPECT_EQ(Drawing(OperatorsOf(PageOfRun(run, 2), {}, kSquarePen)),
              (std::vector<std::string>{"q 0 J 1 j", "2 w", "2 J", "1 0 0 RG", "100 200 m", "110 200 l", "120 205 l", "S",
                                        "Q", "Q"}));
}

TEST(PdfStrokeContent, ARunBrokenByHiddenSegmentsEndsFlatWhereItBreaksAndSquareWhereItEnds)
{
    // The square ends are the run's ends moved out by half the pen, drawn
    // flat: 1.5 pixels back from (100.5, 200.5), 1.5 pixels on from
    // (140.5, 210.5) along (1, 1) / sqrt 2.
    const RecordedSurface page =
        PageOfRun({{110, 200, 0xFF0000}, {120, 200, 0xFF0000}, {130, 200, 0xFF0000}, {140, 210, 0xFF0000}}, 3);
    // Broken by a hidden segment, the run uses flat caps and moves its own ends out instead. The
    // start goes to 100.5 − 1.5 = 99, and the end goes to 140.5 + 1.5 / √2 ≈ 141.561 on both axes.
    EXPECT_EQ(Drawing(OperatorsOf(page, {false, true, false, false}, kSquarePen)),
              (std::vector<std::string>{"q 0 J 1 j", "3 w", "1 0 0 RG", "99 200.5 m", "110.5 200.5 l", "120.5 200.5 m",
                                        "130.5 200.5 l", "141.561 211.561 l", "S", "Q", "Q"}));
    // Hidden at both ends: flat all through.
    EXPECT_EQ(Drawing(OperatorsOf(page, {true, false, false, true}, kSquarePen)),
              (std::vector<std::string>{"q 0 J 1 j", "3 w", "1 0 0 RG", "110.5 200.5 m", "120.5 200.5 l",
                                        "130.5 200.5 l", "S", "Q", "Q"}));
}

TEST(PdfStrokeContent, TheCapChangesOnlyBetweenStrokes)
{
    // Three runs of one colour: whole, broken, whole. The broken one needs
    // flat caps, so the stroke ends around it.
    RecordedSurface page;
    page.setPenWidth(3);
    for (int y : {10, 20, 30}) {
        page.moveTo(10, y);
        page.drawPath(std::vector<PathPoint>{{20, y, 0x0000FF}, {30, y, 0x0000FF}, {40, y, 0x0000FF}});
    }
    // Flag 5 is the third segment of the second run. That run alone gets 0 J, and 2 J comes back
    // for the third run.
    EXPECT_EQ(Drawing(OperatorsOf(page, {false, false, false, false, false, true, false, false, false}, kSquarePen)),
              (std::vector<std::string>{"q 0 J 1 j", "3 w", "2 J", "0 0 1 RG", "10.5 10.5 m", "20.5 10.5 l", "30.5 10.5 l",
                                        "40.5 10.5 l", "S", "0 J", "9 20.5 m", "20.5 20.5 l", "30.5 20.5 l", "S", "2 J",
                                        "10.5 30.5 m", "20.5 30.5 l", "30.5 30.5 l", "40.5 30.5 l", "S", "Q", "Q"}));
}

TEST(PdfStrokeContent, ThePaperIsPaintedFirst)
{
    PdfStrokeOptions options;
    options.paper = PdfPaper{800, 600, kWhite};
    const RecordedSurface page = PageOfRun({{110, 200, 0x123456}});
    const auto lines = Drawing(PdfStrokeOperators(page.strokes(0, page.size()), {}, options));
    ASSERT_GE(lines.size(), 3u);
    // The paper fill comes before the stroke group opens.
    EXPECT_EQ(lines[0], "1 1 1 rg");
    EXPECT_EQ(lines[1], "0 0 800 600 re f");
    EXPECT_EQ(lines[2], "q 0 J 1 j");
}

TEST(PdfStrokeContent, EveryColourByteComesBackFromItsFraction)
{
    for (unsigned v = 0; v < 256; ++v) {
        // The value v goes into the red byte only, and the green and blue bytes stay zero.
        const RecordedSurface page = PageOfRun({{110, 200, static_cast<Colour>(v << 16)}});
        const auto lines = Drawing(OperatorsOf(page));
        const std::string& rg = lines.at(2);
        ASSERT_EQ(rg.substr(rg.size() - 7), " 0 0 RG") << v;
        const double fraction = std::stod(rg.substr(0, rg.find(' ')));
        // Rounding fraction × 255 must give back v for each of the 256 values, so the written
        // precision loses no byte.
        EXPECT_EQ(std::lround(fraction * 255), static_cast<long>(v)) << rg;
    }
}

} // namespace
} // namespace gyr
