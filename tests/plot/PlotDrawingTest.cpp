// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Plotter drawings read back: the HPGL's pens and plotter units, the SVG's
// layers, paper and transform, and in both every traced segment drawn once.
#include "plot/HpglWriter.h"
#include "plot/PlotDrawing.h"
#include "plot/PlotSvgWriter.h"
#include "render/CycleCount.h"
#include "surface/RecordedSurface.h"

#include "support/PathDataReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace gyr {
namespace {

// The cycle count is derived from the three gear counts. Every other field keeps its default.
FigureSettings Figure(std::int32_t g1, std::int32_t g2, std::int32_t g3)
{
    FigureSettings f;
    f.g1 = g1, f.g2 = g2, f.g3 = g3;
    f.cycleCount = CycleCountOf(g1, g2, g3);
    return f;
}

struct PlotCase {
    const char* what;
    FigureSettings figure;
    PlotSettings settings;
};

// Paper is given as width, height and margin in millimetres, as the SVG test reads width and
// height back with "mm". The last case has a zero margin.
std::vector<PlotCase> Cases()
{
    FigureSettings clock = Figure(96, 30, 24);
    clock.g2Placement = 1, clock.g3Rotation = 1, clock.hole = 7, clock.colourPosition = 3, clock.colourAngle = 6;
    FigureSettings wide = Figure(140, 28, 86);
    wide.g2Placement = 1, wide.hole = 9, wide.colourAngle = 18;
    return {
        {"default figure on A4", Figure(110, 38, 20), {{297, 210, 10}, false, false}},
        {"clockwise figure with one pen on A3", clock, {{420, 297, 10}, true, false}},
        {"angle 18 on tall letter paper, wide margins", wide, {{215.9, 279.4, 25}, false, false}},
        {"default figure on A5 without margins", Figure(110, 38, 20), {{210, 148, 0}, false, false}},
    };
}

// A segment drawn between two points, either way.
using Segment = std::pair<std::pair<long long, long long>, std::pair<long long, long long>>;
Segment SegmentOf(long long ax, long long ay, long long bx, long long by)
{
    auto a = std::make_pair(ax, ay), b = std::make_pair(bx, by);
    // The lexicographically smaller point goes first, so a segment compares equal whichever way it
    // was drawn. The multiset keeps repeats, so a segment drawn twice no longer matches one drawn
    // once.
    return a < b ? Segment{a, b} : Segment{b, a};
}
using Segments = std::map<Colour, std::multiset<Segment>>;

// The traced curve as the plain loop draws it on the plot's picture: each
// colour's segments, in pixels (or mapped by `to`), and the colours in the
// order they are first drawn.
template <class To> Segments TracedSegments(const PlotCase& c, To&& to, std::vector<Colour>* colours = nullptr)
{
    RecordedSurface recorded;
    const int height = PlotTraceHeight(c.settings.paper);
    // The picture is 4:3, with its height derived from the paper. This trace uses TraceReference,
    // while the tests build their drawings with TraceFast, so the fast trace is checked against
    // the reference one.
    DrawFigureOn(recorded, height * 4 / 3, height, 1, c.figure, TraceReference);
    Segments segments;
    std::pair<long long, long long> at{};
    bool started = false;
    // Each recorded line gives one point, and consecutive points form a segment. A point that maps
    // onto the previous one (a zero-length step, or one collapsed by `to`) adds nothing but still
    // moves `at`. The first point only sets where drawing starts.
    for (const SurfaceOp& op : recorded.lines()) {
        const auto here = to(op.a, op.b);
        if (started && here != at) {
            // With one pen, every segment is filed under colour 0, but `colours` still collects
            // the real colours in drawing order.
            const Colour colour = c.settings.singlePen ? 0 : static_cast<Colour>(op.c);
            segments[colour].insert(SegmentOf(at.first, at.second, here.first, here.second));
            if (colours && std::find(colours->begin(), colours->end(), static_cast<Colour>(op.c)) == colours->end())
                colours->push_back(static_cast<Colour>(op.c));
        }
        at = here;
        started = true;
    }
    return segments;
}

struct HpglPen {
    int number = 0;
    std::vector<std::vector<PlotterPoint>> polylines;
};

// Splits the text on ';' and drops one leading newline per command. The first two characters are
// the operator and the rest are comma-separated integers. SP, a bare PU and every other operator
// go to `skeleton`; coordinates do not. A positive SP opens a pen, while SP0 does not. "PU x,y"
// starts a polyline in the last pen, and PD appends its pairs to that polyline. The input must
// have a positive SP before any PU or PD that carries coordinates.
std::vector<HpglPen> ReadHpgl(const std::string& text, std::string& skeleton)
{
    std::vector<HpglPen> pens;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line, ';')) {
        if (!line.empty() && line.front() == '\n')
            line.erase(0, 1);
        if (line.empty())
            continue;
        const std::string op = line.substr(0, 2);
        std::vector<long long> numbers;
        std::istringstream values(line.substr(2));
        for (std::string v; std::getline(values, v, ',');)
            numbers.push_back(std::stoll(v));
        if (op == "SP") {
            skeleton.append(line).append(";");
            if (numbers.at(0) > 0)
                pens.push_back({static_cast<int>(numbers[0]), {}});
        } else if (op == "PU") {
            if (numbers.size() == 2)
                pens.back().polylines.push_back({{numbers[0], numbers[1]}});
            else
                skeleton.append(line).append(";");
        } else if (op == "PD") {
            for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
                pens.back().polylines.back().push_back({numbers[i], numbers[i + 1]});
        } else {
            skeleton.append(line).append(";");
        }
    }
    return pens;
}

TEST(PlotDrawing, HpglDrawsEveryTracedSegmentOnceInPlotterUnitsWithinTheMargins)
{
    for (const PlotCase& c : Cases()) {
        const PlotDrawing d = DrawPlot(c.figure, c.settings, TraceFast);
        VectorSink sink;
        WriteHpgl(sink, d);
        std::string skeleton;
        const std::vector<HpglPen> pens = ReadHpgl(std::string(sink.bytes().begin(), sink.bytes().end()), skeleton);

        std::vector<Colour> colours;
        // Maps each pixel to the paper with d.onPaper and then to plotter units with
        // PlotterPointOf, so the expected points must equal the HPGL coordinates exactly.
        const Segments expected = TracedSegments(c, [&](int x, int y) {
            const PlotterPoint p = PlotterPointOf(d, d.onPaper({x, y}));
            return std::make_pair(p.x, p.y);
        }, &colours);
        // The expected skeleton is IN, then one SP per layer, then a bare PU and SP0 at the end.
        // For two layers that is "IN;SP1;SP2;PU;SP0;".
        std::string wantSkeleton = "IN;";
        for (std::size_t k = 1; k <= d.layers.size(); ++k)
            wantSkeleton.append("SP").append(std::to_string(k)).append(";");
        EXPECT_EQ(skeleton, wantSkeleton + "PU;SP0;") << c.what;
        ASSERT_EQ(pens.size(), c.settings.singlePen ? 1u : colours.size()) << c.what;

        const double unit = kMmPerPlotterUnit;
        const PlotPaper& paper = c.settings.paper;
        // 2^40 starts the bounds beyond any plotter coordinate, so the first point sets all four
        // of them.
        long long left = 1LL << 40, right = -left, bottom = left, top = -left;
        std::int64_t lifts = 0;
        // Pen k is matched with layer k and with the k-th colour first drawn.
        for (std::size_t k = 0; k < pens.size(); ++k) {
            // Pens in the order their colours are first drawn.
            const Colour colour = c.settings.singlePen ? 0 : colours[k];
            if (!c.settings.singlePen) {
                EXPECT_EQ(d.layers[k].colour, colour) << c.what << " pen " << k + 1;
            }
            std::multiset<Segment> drawn;
            for (const auto& polyline : pens[k].polylines) {
                // Each polyline begins with exactly one "PU x,y", so counting polylines counts pen
                // lifts.
                ++lifts;
                for (std::size_t i = 0; i < polyline.size(); ++i) {
                    left = std::min(left, polyline[i].x), right = std::max(right, polyline[i].x);
                    bottom = std::min(bottom, polyline[i].y), top = std::max(top, polyline[i].y);
                    if (i > 0)
                        drawn.insert(SegmentOf(polyline[i - 1].x, polyline[i - 1].y, polyline[i].x, polyline[i].y));
                }
            }
            EXPECT_TRUE(drawn == expected.at(colour)) << c.what << " pen " << k + 1 << ": " << drawn.size()
                                                       << " segments drawn, " << expected.at(colour).size() << " traced";
        }
        EXPECT_EQ(lifts, d.travel.penLifts) << c.what;
        // Inside the margins, centred, and as large as the room allows.
        const double roomX = (paper.width - 2 * paper.margin) / unit, roomY = (paper.height - 2 * paper.margin) / unit;
        // One unit of slack on each bound allows for rounding to whole plotter units.
        EXPECT_GE(left, std::floor(paper.margin / unit) - 1) << c.what;
        EXPECT_LE(right, std::ceil((paper.width - paper.margin) / unit) + 1) << c.what;
        EXPECT_GE(bottom, std::floor(paper.margin / unit) - 1) << c.what;
        EXPECT_LE(top, std::ceil((paper.height - paper.margin) / unit) + 1) << c.what;
        EXPECT_NEAR((left + right) / 2.0, paper.width / unit / 2, 1.5) << c.what;
        EXPECT_NEAR((bottom + top) / 2.0, paper.height / unit / 2, 1.5) << c.what;
        // The figure fills the room in at least one direction, width or height, to within two
        // units.
        EXPECT_TRUE(std::abs(right - left - roomX) <= 2 || std::abs(top - bottom - roomY) <= 2) << c.what;
    }
}

TEST(PlotDrawing, SvgHoldsALayerPerPenOnItsPaperWithTheTracedPoints)
{
    for (const PlotCase& c : Cases()) {
        const PlotDrawing d = DrawPlot(c.figure, c.settings, TraceFast);
        VectorSink sink;
        WritePlotSvg(sink, d, "title");
        std::istringstream lines(std::string(sink.bytes().begin(), sink.bytes().end()));
        std::vector<Colour> colours;
        // Kept in whole pixels here, because the SVG paths hold traced pixels and the layer's
        // transform maps them to the paper.
        const Segments expected = TracedSegments(c, [](int x, int y) { return std::make_pair<long long, long long>(x, y); },
                                                 &colours);

        struct Layer {
            std::string label;
            Colour stroke = 0;
            std::string transform;
            std::multiset<Segment> segments;
        };
        std::vector<Layer> layers;
        std::string root;
        // The SVG is read one line at a time, so this parsing relies on the writer putting each
        // element on its own line. A layer group opens a Layer. The inner fill="none" group sets
        // its stroke and transform. Each path adds segments to the last layer opened.
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("<svg "))
                root = line;
            if (test::AttributeOf(line, "inkscape:groupmode") == "layer")
                layers.push_back({test::AttributeOf(line, "inkscape:label"), 0, {}, {}});
            if (line.starts_with("<g fill=\"none\"")) {
                // The stroke is read as "#rrggbb": the '#' is dropped and the rest is parsed as
                // hexadecimal.
                layers.back().stroke = static_cast<Colour>(std::stoul(test::AttributeOf(line, "stroke").substr(1), nullptr, 16));
                layers.back().transform = test::AttributeOf(line, "transform");
            }
            if (line.starts_with("<path "))
                for (const test::DataPolyline& polyline : test::ReadPathData(test::AttributeOf(line, "d")))
                    for (std::size_t i = 1; i < polyline.size(); ++i) {
                        const test::DataPoint a = polyline[i - 1], b = polyline[i];
                        // The traced points, whole pixels, exactly.
                        ASSERT_EQ(a.x, std::round(a.x)) << c.what;
                        ASSERT_EQ(b.y, std::round(b.y)) << c.what;
                        layers.back().segments.insert(SegmentOf(std::llround(a.x), std::llround(a.y), std::llround(b.x), std::llround(b.y)));
                    }
        }
        const PlotPaper& paper = c.settings.paper;
        EXPECT_EQ(test::AttributeOf(root, "width"), NumberText(paper.width) + "mm") << c.what;
        EXPECT_EQ(test::AttributeOf(root, "height"), NumberText(paper.height) + "mm") << c.what;
        EXPECT_EQ(test::AttributeOf(root, "viewBox"), "0 0 " + NumberText(paper.width) + " " + NumberText(paper.height)) << c.what;
        ASSERT_EQ(layers.size(), c.settings.singlePen ? 1u : colours.size()) << c.what;
        for (std::size_t k = 0; k < layers.size(); ++k) {
            // With one pen, the single layer is labelled with the first colour drawn.
            const Colour colour = c.settings.singlePen ? colours.front() : colours[k];
            EXPECT_EQ(layers[k].label, std::to_string(k + 1) + " " + std::string(ColourName(colour))) << c.what;
            EXPECT_EQ(layers[k].stroke, colour) << c.what;
            // From pixels to millimetres on the paper, as the drawing maps them.
            std::istringstream m(layers[k].transform.substr(7));
            // b and cc start at 1, so a matrix that fails to parse cannot pass the checks that
            // expect 0 there.
            double a = 0, b = 1, cc = 1, dd = 0, e = 0, f = 0;
            m >> a >> b >> cc >> dd >> e >> f;
            // a = d = scale and b = c = 0 mean a uniform scale with no rotation, followed by the
            // offset to the paper.
            EXPECT_EQ(a, d.scale) << c.what;
            EXPECT_EQ(dd, d.scale) << c.what;
            EXPECT_EQ(b, 0) << c.what;
            EXPECT_EQ(cc, 0) << c.what;
            EXPECT_EQ(e, d.offsetX) << c.what;
            EXPECT_EQ(f, d.offsetY) << c.what;
            EXPECT_TRUE(layers[k].segments == expected.at(c.settings.singlePen ? 0 : colour)) << c.what << " layer " << k + 1;
        }
    }
}

TEST(PlotDrawing, StrokesAreJoinedWhereTheyMeetAndOrderedToShortenThePensTravel)
{
    for (const PlotCase& c : Cases()) {
        const PlotDrawing d = DrawPlot(c.figure, c.settings, TraceFast);
        double length = 0;
        const Segments traced = TracedSegments(c, [](int x, int y) { return std::make_pair<long long, long long>(x, y); });
        for (const auto& [colour, segments] : traced)
            for (const Segment& s : segments)
                length += std::hypot(s.first.first - s.second.first, s.first.second - s.second.second) * d.scale;
        // The pen-down length must equal the total traced length in pixels times the scale, to a
        // relative tolerance of 1e-9.
        EXPECT_NEAR(d.travel.penDown, length, length * 1e-9) << c.what;
        if (c.settings.singlePen) {
            // With one pen, the curve is a single closed polyline, so reordering cannot shorten
            // the travel.
            EXPECT_EQ(d.travel.penUp, d.travel.penUpInTracedOrder) << c.what;
            // The curve closes on itself: one polyline, one lift.
            EXPECT_EQ(d.travel.penLifts, 1) << c.what;
        } else {
            // With several pens, ordering the strokes must more than halve the pen-up travel of
            // the traced order.
            EXPECT_LT(d.travel.penUp, d.travel.penUpInTracedOrder / 2) << c.what;
        }
    }
    // Colour angle 18 on the default figure: 761 runs (steps 1..17, then 18
    // steps each, and step 13680 alone), the last red one ending where the
    // first, red too, starts.
    FigureSettings f = Figure(110, 38, 20);
    f.colourAngle = 18;
    // Default PlotSettings, given as {}.
    const PlotDrawing d = DrawPlot(f, {}, TraceFast);
    EXPECT_EQ(d.traced.runs().size(), 761u);
    // 761 runs would give 761 lifts. Joining the last red run onto the first leaves 760.
    EXPECT_EQ(d.travel.penLifts, 760);
}

} // namespace
} // namespace gyr
