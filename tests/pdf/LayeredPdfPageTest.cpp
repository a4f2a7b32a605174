// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/LayeredPdfPage.h"
#include "surface/RecordedSurface.h"

#include "support/PdfDocument.h"

#include <gtest/gtest.h>
#include <qpdf/QPDFWriter.hh>

#include <stdexcept>
#include <string>

namespace gyr {
namespace {

using test::ReadBack;
using test::TextOf;

// A page of 800 x 600 pixels at 96 dots per inch, drawn by another writer:
// a black square where the legend would be.
const std::string kLegend = "0 0 0 rg 450 100 100 20 re f\n";

// Builds a one-page document in memory with qpdf, holding only kLegend. The media box of 600 × 450
// points is 800 × 600 pixels at 0.75 points per pixel.
std::string LegendDocument()
{
    QPDF qpdf;
    qpdf.emptyPDF();
    QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 600 450] >>");
    page.replaceKey("/Contents", qpdf.newStream(kLegend));
    qpdf.addPage(qpdf.makeIndirectObject(page), false);
    QPDFWriter writer(qpdf);
    writer.setOutputMemory();
    writer.write();
    return TextOf(writer.getBufferSharedPointer());
}

// The matrix maps pixel (x, y) to point (0.75x, 450 − 0.75y), turning the pixel picture's downward
// y into the PDF's upward y. For example, pixel (800, 600) lands on (600, 0).
StrokeLayer LayerOfPage()
{
    StrokeLayer layer;
    layer.width = 800;
    layer.height = 600;
    layer.matrix = {0.75, -0.75, 0, 450};
    return layer;
}

// Collects every chunk that WriteStrokesUnder passes to its output, and copies the report out when
// one is asked for.
std::string Written(const PageStrokes& strokes, const StrokeLayer& layer, StrokeLayerReport* report = nullptr)
{
    std::string out;
    const StrokeLayerReport r =
        WriteStrokesUnder(LegendDocument(), strokes, layer, [&](std::string_view bytes) { out.append(bytes); });
    if (report)
        *report = r;
    return out;
}

TEST(LayeredPdfPage, TheStrokesComeFirstOnThePageWithTheirGraphicsStateAndThePaper)
{
    RecordedSurface page;
    page.setPenWidth(3);
    page.moveTo(100, 100);
    page.drawPath(std::vector<PathPoint>{{200, 100, 0xFF0000}, {200, 200, 0xFF0000}});
    StrokeLayer layer = LayerOfPage();
    layer.paper = kWhite;
    StrokeLayerReport report;
    // One moveTo and a two-point path give two segments.
    ReadBack back(Written(page.strokes(0, page.size()), layer, &report));

    EXPECT_EQ(report.segments, 2);
    EXPECT_EQ(report.hiddenSegments, 0);
    std::vector<QPDFObjectHandle> contents = back.contents();
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_EQ(TextOf(contents[1].getStreamData()), kLegend) << "the other writer's page last, on top";
    const std::string strokes = TextOf(contents[0].getStreamData());
    EXPECT_EQ(strokes.substr(0, strokes.find("q 0 J")),
              "q\n/GyrStrokes gs\n0.750000000 0 0 -0.750000000 0.000000000 450.000000 cm\n1 1 1 rg\n0 0 800 600 re f\n");
    // Pen width 3 is odd, so the coordinates sit on pixel centres, half a pixel in.
    EXPECT_NE(strokes.find("100.5 100.5 m\n200.5 100.5 l\n200.5 200.5 l\nS\n"), std::string::npos) << strokes;
    QPDFObjectHandle state = back.page().getKey("/Resources").getKey("/ExtGState").getKey("/GyrStrokes");
    // The graphics state turns on stroke adjustment with /SA true.
    EXPECT_TRUE(state.getKey("/SA").getBoolValue());
}

TEST(LayeredPdfPage, LargePagesLeaveOutWhatLaterStrokesHideAsTheirPenLaysIt)
{
    // Many short strokes, then a wide one over them that covers their
    // flat ends, but not all square ends half a pen beyond: those of the
    // strokes that end at 46 reach 47.5 + 0.5.
    RecordedSurface page;
    page.setPenWidth(3);
    const int count = 140000; // enough for the search
    for (int i = 0; i < count; ++i) {
        // Seven start positions, x 20 to 26, whose strokes end at x 40 to 46. They repeat until
        // count is reached.
        page.moveTo(20 + i % 7, 40);
        page.lineTo(40 + i % 7, 40);
    }
    page.setPenWidth(11);
    page.moveTo(10, 40);
    page.lineTo(47, 40);
    const PageStrokes strokes = page.strokes(0, page.size());

    StrokeLayer flat = LayerOfPage();
    StrokeLayerReport report;
    const std::string withoutHidden = Written(strokes, flat, &report);
    EXPECT_EQ(report.segments, count + 1);
    // With flat ends, the wide stroke from 10 to 47 covers every short stroke, so only it is
    // written.
    EXPECT_EQ(report.hiddenSegments, count);

    StrokeLayer square = LayerOfPage();
    square.pen = StrokePen{true, true};
    const std::string withSome = Written(strokes, square, &report);
    // With square ends, the strokes ending at 46 stick out past 47. One in seven stays: 140000 / 7
    // = 20000 are shown and 120000 are hidden.
    EXPECT_EQ(report.hiddenSegments, count / 7 * 6);
    // The paths written: one per stroke shown.
    const auto paths = [](const std::string& document) {
        const std::string content = ReadBack(document).content();
        std::size_t n = 0;
        // Counts moveto operators, one for each path written.
        for (std::size_t at = content.find(" m\n"); at != std::string::npos; at = content.find(" m\n", at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(paths(withoutHidden), 1u);
    // The 20000 strokes that show, plus the wide one.
    EXPECT_EQ(paths(withSome), static_cast<std::size_t>(count / 7 + 1));
}

TEST(LayeredPdfPage, AnUnreadableDocumentWritesNothing)
{
    RecordedSurface page;
    page.lineTo(10, 10);
    std::string out;
    // Bytes that start like a PDF but do not parse must throw before any output. The check below
    // confirms the callback never ran.
    EXPECT_THROW(WriteStrokesUnder("%PDF-1.4 not a document", page.strokes(0, page.size()), LayerOfPage(),
                                   [&](std::string_view bytes) { out.append(bytes); }),
                 std::runtime_error);
    EXPECT_TRUE(out.empty());
}

} // namespace
} // namespace gyr
