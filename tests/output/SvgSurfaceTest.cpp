// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/SvgSurface.h"
#include "output/XmlText.h"
#include "render/DrawFigure.h"
#include "surface/RecordedSurface.h"

#include "support/SvgPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace gyr {
namespace {

// Draws the figure onto an SvgSurface that writes into an in-memory sink, with a white canvas as
// the new picture, and returns the bytes as text. finish() comes before the bytes are read, and
// the canvas test below checks that the document then ends with </svg>.
std::string SvgOf(const FigureSettings& settings, int width, int height, int bgIndex, TextWidth textWidth = {})
{
    VectorSink sink;
    SvgSurface svg(sink, width, height, kWhite, std::move(textWidth));
    DrawFigureOn(svg, width, height, bgIndex, settings);
    svg.finish();
    return std::string(sink.bytes().begin(), sink.bytes().end());
}

// A fixed set of settings shared by two cases of the path test. The comma expressions set one
// field each.
FigureSettings Sample15()
{
    FigureSettings s;
    s.g1 = 140, s.g2 = 28, s.g3 = 86, s.hole = 9, s.colourPosition = 6, s.colourAngle = 9, s.g2Placement = 1, s.cycleCount = 43;
    return s;
}

// The segments of the plain step-by-step loop that paint something: each
// one's end and colour.
std::vector<PathPoint> TracedSegments(const FigureSettings& settings, int width, int height)
{
    // The same figure recorded with TraceReference, so the expected points come from the traced
    // reference loop and not from the SVG writer under test.
    RecordedSurface recorded;
    DrawFigureOn(recorded, width, height, 0, settings, TraceReference);
    std::vector<PathPoint> segments;
    // The pen's current point. Its colour field is never compared and stays 0.
    PathPoint at{};
    for (const SurfaceOp& op : recorded.operations()) {
        // A MoveTo only places the pen. It paints nothing, so it adds no segment.
        if (op.kind == SurfaceOp::MoveTo)
            at = {op.a, op.b, 0};
        if (op.kind != SurfaceOp::LineTo)
            continue;
        // A LineTo to the pen's own point paints nothing and is left out. With the pen at (5, 5),
        // LineTo(5, 5) adds no entry. op.c carries the segment's colour.
        if (op.a != at.x || op.b != at.y)
            segments.push_back({op.a, op.b, static_cast<Colour>(op.c)});
        // The pen moves even when nothing was recorded, so the next comparison starts from this
        // point.
        at = {op.a, op.b, 0};
    }
    return segments;
}

TEST(SvgSurface, PathPointsAreTheTracedPointsOnePathPerColourRun)
{
    const struct {
        const char* name;
        FigureSettings settings;
        int width, height;
    } cases[] = {
        {"default settings, a colour per step", FigureSettings{}, 800, 600},
        {"sample 15, nine steps per colour", Sample15(), 640, 480},
        {"sample 15 on a poster, a wide pen", Sample15(), 4000, 3000},
    };
    for (const auto& c : cases) {
        const std::vector<test::SvgPath> paths = test::SvgPathsOf(SvgOf(c.settings, c.width, c.height, 0));
        ASSERT_FALSE(paths.empty()) << c.name;
        std::vector<PathPoint> ends;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const test::SvgPath& path = paths[i];
            // Every path needs its start point and at least one end.
            ASSERT_GE(path.points.size(), 2u) << c.name;
            if (i > 0) {
                // Two neighbouring paths of one colour would mean a run was split in two.
                EXPECT_NE(path.colour, paths[i - 1].colour) << c.name << ": a run split in two at path " << i;
                // Each path starts where the previous one ended, so together the paths form one
                // unbroken line.
                EXPECT_EQ(path.points.front().x, paths[i - 1].points.back().x) << c.name << " path " << i;
                EXPECT_EQ(path.points.front().y, paths[i - 1].points.back().y) << c.name << " path " << i;
            }
            // The first point of each path is only its start, so it is skipped. What remains are
            // segment ends, in drawing order and with their colours, directly comparable to
            // TracedSegments.
            ends.insert(ends.end(), path.points.begin() + 1, path.points.end());
        }
        EXPECT_EQ(ends, TracedSegments(c.settings, c.width, c.height)) << c.name;
    }
}

TEST(SvgSurface, CanvasBackgroundPenAndLegendStandWhereThePixelPictureHasThem)
{
    // A measure of 7 pixels per byte. "  Cycle : 38" has 12 bytes, which gives the width 84 in
    // both the cell rectangle and textLength.
    const std::string svg = SvgOf(FigureSettings{}, 800, 600, 0, [](const FontSpec&, std::string_view text) {
        return static_cast<int>(text.size()) * 7;
    });
    EXPECT_NE(svg.find("width=\"800\" height=\"600\" viewBox=\"0 0 800 600\""), std::string::npos);
    // The new picture's white canvas, then the black background over it.
    const std::size_t canvas = svg.find("<rect x=\"0\" y=\"0\" width=\"800\" height=\"600\" fill=\"#FFFFFF\"/>");
    const std::size_t black = svg.find("<rect x=\"0\" y=\"0\" width=\"800\" height=\"600\" fill=\"#000000\"/>");
    ASSERT_NE(canvas, std::string::npos);
    ASSERT_NE(black, std::string::npos);
    // The canvas must come first so that the black background paints over it.
    EXPECT_LT(canvas, black);
    // With the odd pen width 1, translate(0.5 0.5) puts the lines on pixel centres.
    EXPECT_NE(svg.find("<g fill=\"none\" stroke-width=\"1\" stroke-linecap=\"square\" stroke-linejoin=\"round\" "
                       "transform=\"translate(0.5 0.5)\">"),
              std::string::npos);
    // 800 × 600: text at x 593, main lines from 300 every 20 in an 18-pixel
    // cell, the credit lines at 544 and 560 in a 14-pixel cell.
    const SvgFontSize main = SvgFontSizeOf(18);
    EXPECT_EQ(main.ascent, 14);
    EXPECT_EQ(main.cellHeight, 18);
    // 18 / (2268 / 2048) is about 16.254, the font-size written in the text element.
    EXPECT_NEAR(main.em, 18 / (2268.0 / 2048), 1e-9);
    // y 320 is the second main line, 300 + 20. Its text baseline is 320 + ascent 14 = 334.
    const std::string cycleCell = "<rect x=\"593\" y=\"320\" width=\"" + std::to_string(12 * 7) + "\" height=\"18\" fill=\"#000000\"/>";
    EXPECT_NE(svg.find(cycleCell), std::string::npos) << "the cells behind the text take the brush";
    // The quotes around the font names come out escaped as &apos;.
    EXPECT_NE(svg.find("<text x=\"593\" y=\"334\" font-family=\"&apos;Times New Roman&apos;, &apos;Liberation "
                       "Serif&apos;, Tinos, Times, serif\" font-size=\"16.254\" fill=\"#FFFFFF\" textLength=\"84\" "
                       "lengthAdjust=\"spacingAndGlyphs\" xml:space=\"preserve\">  Cycle : 38</text>"),
              std::string::npos);
    const SvgFontSize credit = SvgFontSizeOf(14);
    // The credit line at 560, with its baseline moved down by the ascent of the 14-pixel cell.
    EXPECT_NE(svg.find("<text x=\"593\" y=\"" + std::to_string(560 + credit.ascent) + "\""), std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");

    // Background index 1 gives white, and the larger picture gets the even pen width 2.
    const std::string wide = SvgOf(FigureSettings{}, 2400, 1800, 1);
    EXPECT_NE(wide.find("<g fill=\"none\" stroke-width=\"2\" stroke-linecap=\"square\" stroke-linejoin=\"round\">"),
              std::string::npos)
        << "an even pen is centred on the pixel corner, without an offset";
    EXPECT_EQ(wide.find("fill=\"#000000\"/>"), std::string::npos) << "white background: no black rectangle";
}

TEST(XmlText, EscapesMarkupAndReplacesWhatXmlCannotHold)
{
    // Tab and newline are kept. Other control bytes, a lone lead byte, overlong forms and
    // surrogate encodings each become U+FFFD, one per bad byte, as the expected strings show.
    const struct {
        std::string text, expected;
    } cases[] = {
        {"  Cycle : 38", "  Cycle : 38"},
        {"a<b>&\"c\"'", "a&lt;b&gt;&amp;&quot;c&quot;&apos;"},
        {"tab\tline\nend", "tab\tline\nend"},
        {std::string("nul\0bell\a", 9), "nul\xEF\xBF\xBD" "bell\xEF\xBF\xBD"},
        {"確認 ok", "確認 ok"},
        {"bad \xC3 end", "bad \xEF\xBF\xBD end"},
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    // The failure message carries the input text.
    for (const auto& c : cases)
        EXPECT_EQ(XmlEscaped(c.text), c.expected) << c.text;
}

} // namespace
} // namespace gyr
