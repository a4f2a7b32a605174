// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/LayeredPdfPage.h"

#include "surface/HiddenSegments.h"

#include <algorithm>
#include <chrono>

namespace gyr {
namespace {

// Each lap returns the seconds since construction or the previous lap and restarts, so the
// report's phases are consecutive laps.
class Stopwatch {
public:
    double lap()
    {
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - start_).count();
        start_ = now;
        return seconds;
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace

StrokeLayerReport WriteStrokesUnder(std::string document, const PageStrokes& strokes, const StrokeLayer& layer,
                                    const PdfBytesOut& out)
{
    StrokeLayerReport report;
    Stopwatch watch;
    OnePagePdf page(std::move(document));
    // Reading the document is timed here; writing it is added to the same figure later.
    report.documentSeconds = watch.lap();

    // With an empty vector PdfStrokeContent treats every segment as shown, and hiddenSegments
    // comes out 0.
    const std::vector<bool> hidden = HiddenSearchPays(strokes)
                                         ? HiddenSegments(strokes, layer.width, layer.height, layer.pen)
                                         : std::vector<bool>();
    report.hiddenSeconds = watch.lap();

    PdfStrokeOptions options;
    options.matrix = layer.matrix;
    options.pen = layer.pen;
    if (layer.paper)
        options.paper = PdfPaper{layer.width, layer.height, *layer.paper};
    // The graphics state is added to the page's resources before the content that names it with
    // gs.
    options.graphicsState = page.addStrokeGraphicsState();
    page.addContentFirst(PdfStrokeContent(strokes, hidden, options));
    report.strokesSeconds = watch.lap();

    for (const auto& [key, text] : layer.info)
        page.setInfo(key, text);
    if (layer.pageSize)
        page.setPageSize(layer.pageSize->first, layer.pageSize->second);

    page.write(out);
    report.documentSeconds += watch.lap();
    // A separate walk counts all drawn segments, hidden ones included, so hiddenSegments never
    // exceeds segments.
    ForEachDrawnSegment(strokes, [&](const DrawnSegment&) { ++report.segments; });
    report.hiddenSegments = std::count(hidden.begin(), hidden.end(), true);
    return report;
}

} // namespace gyr
