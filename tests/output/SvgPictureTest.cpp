// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/SvgPathData.h"
#include "output/SvgPicture.h"
#include "render/CycleCount.h"
#include "render/DrawFigure.h"
#include "surface/HiddenSegments.h"
#include "surface/RecordedSurface.h"

#include "support/PathDataReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace gyr {
namespace {

TEST(SvgPathData, PolylinesReadBackAsWrittenWithMovedEndsToAThousandth)
{
    // Each case: the polylines to add and whether both ends of each are moved out.
    const struct {
        const char* what;
        std::vector<std::vector<PiecePoint>> polylines;
        bool moveOut;
    } cases[] = {
        {"one segment", {{{3, 4}, {10, -2}}}, false},
        {"negative and large coordinates", {{{-30000, 25}, {-29990, -40000}, {32767, 0}}}, false},
        {"subpaths after one another", {{{5, 5}, {6, 5}, {6, 7}}, {{100, 3}, {99, 2}}, {{0, 0}, {0, 1}}}, false},
        {"ends moved out half a pixel", {{{5, 5}, {8, 9}}, {{20, 20}, {20, 10}, {25, 10}}}, true},
    };
    for (const auto& c : cases) {
        SvgPathData data;
        for (const auto& polyline : c.polylines)
            data.addPolyline(polyline, c.moveOut, c.moveOut, 0.5);
        const std::string text = data.take();
        // The written data never holds two spaces in a row.
        EXPECT_EQ(text.find("  "), std::string::npos) << c.what;
        const std::vector<test::DataPolyline> read = test::ReadPathData(text);
        ASSERT_EQ(read.size(), c.polylines.size()) << c.what << ": " << text;
        for (std::size_t i = 0; i < read.size(); ++i) {
            const auto& want = c.polylines[i];
            ASSERT_EQ(read[i].size(), want.size()) << c.what;
            for (std::size_t k = 0; k < want.size(); ++k) {
                double x = want[k].x, y = want[k].y;
                // Only a polyline's first and last points move, each by 0.5 along the direction
                // from its neighbour: start (5,5) after neighbour (8,9) runs along (−3,−4) of
                // length 5 and lands at (4.7, 4.6).
                const bool end = k == 0 || k + 1 == want.size();
                if (c.moveOut && end) {
                    const PiecePoint n = want[k == 0 ? 1 : k - 1];
                    const double length = std::hypot(want[k].x - n.x, want[k].y - n.y);
                    x += 0.5 * (want[k].x - n.x) / length;
                    y += 0.5 * (want[k].y - n.y) / length;
                }
                // Points are compared to within half a thousandth.
                EXPECT_NEAR(read[i][k].x, x, 0.0005) << c.what << " " << i << "," << k << ": " << text;
                EXPECT_NEAR(read[i][k].y, y, 0.0005) << c.what << " " << i << "," << k << ": " << text;
            }
        }
    }
    SvgPathData data;
    // With only the points given no end moves: the first point is written absolute as "m3 4" and
    // the rest as relative steps 7 −6 and −1 0, a minus sign doing the work of a space.
    data.addPolyline(std::vector<PiecePoint>{{3, 4}, {10, -2}, {9, -2}});
    EXPECT_EQ(data.take(), "m3 4 7-6-1 0");
}

// Point i of a polyline back on its pixel: the ends of runs in a
// flat-ended path were moved out by half the pen along their segment,
// which for a pen of one pixel leaves them off the pixel grid.
std::pair<long, long> PixelOf(const test::DataPolyline& p, std::size_t i, bool flat, double penWidth)
{
    double x = p[i].x, y = p[i].y;
    // Relative data adds up in doubles: a hair off counts as on the grid.
    const bool onGrid = std::abs(x - std::round(x)) < 1e-6 && std::abs(y - std::round(y)) < 1e-6;
    // Only ends that lie off the grid were moved, so they are moved back by half the pen along the
    // segment to their neighbour; interior points and ends already on a pixel are rounded as they
    // stand.
    if (flat && !onGrid && (i == 0 || i + 1 == p.size())) {
        const test::DataPoint n = p[i == 0 ? 1 : i - 1];
        const double length = std::hypot(x - n.x, y - n.y);
        x -= penWidth / 2 * (x - n.x) / length;
        y -= penWidth / 2 * (y - n.y) / length;
    }
    return {std::lround(x), std::lround(y)};
}

// Every drawn segment that no later one covers stands in the document once,
// in its colour; the covered ones are left out.
TEST(SvgPicture, HoldsEverySegmentThatShowsOnceInItsColour)
{
    // The dense figure takes its cycle count from CycleCountOf for its three gears and sets
    // colourAngle to 9.
    FigureSettings dense;
    dense.g1 = 101, dense.g2 = 37, dense.g3 = 89, dense.cycleCount = CycleCountOf(101, 37, 89), dense.colourAngle = 9;
    const struct {
        const char* what;
        FigureSettings figure;
        int width, height;
    } cases[] = {
        {"default figure", FigureSettings{}, 800, 600},
        {"a dense figure, runs of nine steps", dense, 640, 480},
        {"default figure, a pen of two pixels", FigureSettings{}, 2400, 1800},
    };
    for (const auto& c : cases) {
        const auto draw = [&](Surface& s) { DrawFigureOn(s, c.width, c.height, 0, c.figure); };
        VectorSink sink;
        // The report's segment, element and piece counts are checked below against what the
        // document holds.
        const SvgPictureReport report = WriteSvgPicture(sink, {c.width, c.height, "t", {}}, draw);

        using Segment = std::pair<std::pair<long, long>, std::pair<long, long>>;
        // Multisets, so a segment written twice counts twice and fails the comparison.
        std::multiset<std::pair<Colour, Segment>> written, expected;
        std::istringstream lines(std::string(sink.bytes().begin(), sink.bytes().end()));
        std::size_t elements = 0;
        double penWidth = 1;
        for (std::string line; std::getline(lines, line);) {
            // Counts each line that opens an element: it starts with "<" but is neither a closing
            // tag nor the XML declaration.
            elements += line.starts_with("<") && !line.starts_with("</") && !line.starts_with("<?");
            if (line.starts_with("<g "))
                penWidth = std::stod(test::AttributeOf(line, "stroke-width"));
            if (!line.starts_with("<path "))
                continue;
            // stroke is "#" followed by hex digits, so the colour is parsed base 16 from the
            // second character.
            const auto colour = static_cast<Colour>(std::stoul(test::AttributeOf(line, "stroke").substr(1), nullptr, 16));
            const bool flat = test::AttributeOf(line, "stroke-linecap") == "butt";
            for (const test::DataPolyline& p : test::ReadPathData(test::AttributeOf(line, "d")))
                for (std::size_t k = 1; k < p.size(); ++k)
                    written.insert({colour, {PixelOf(p, k - 1, flat, penWidth), PixelOf(p, k, flat, penWidth)}});
        }
        // The expected segments come from drawing the same figure onto a RecordedSurface and
        // taking its strokes up to its first text, so text is not compared.
        RecordedSurface recorded;
        draw(recorded);
        const PageStrokes strokes = recorded.strokes(0, recorded.firstText());
        // Hidden segments are searched only when HiddenSearchPays says so; otherwise the empty
        // vector means none is hidden.
        const std::vector<bool> hidden = HiddenSearchPays(strokes) ? HiddenSegments(strokes, c.width, c.height, StrokePen{true, true})
                                                                   : std::vector<bool>();
        std::size_t i = 0;
        // i counts every drawn segment, hidden or not, so it indexes hidden and ends as the total
        // the report must give.
        ForEachDrawnSegment(strokes, [&](const DrawnSegment& s) {
            if (hidden.empty() || !hidden[i])
                expected.insert({s.colour, {{s.x0, s.y0}, {s.x1, s.y1}}});
            ++i;
        });
        EXPECT_TRUE(written == expected) << c.what << ": " << written.size() << " written, " << expected.size() << " expected";
        EXPECT_EQ(report.segments, i) << c.what;
        EXPECT_EQ(report.elements, elements) << c.what;
        // Pieces must outnumber elements, so at least some path elements hold more than one piece.
        EXPECT_LT(report.elements, report.pieces) << c.what;
    }
}

} // namespace
} // namespace gyr
