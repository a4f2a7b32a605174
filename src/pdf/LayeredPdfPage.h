// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A PDF page in two layers, as both the printer and the command-line
// program make their pages: the figure of a recorded page (what it paints
// with pen and brush before its first text) written as PDF operators,
// under a one-page document that a full PDF writer drew (Qt's, with the
// legend's text and its fonts). A figure of millions of segments becomes
// one path per run of one colour, without the segments that later ones
// cover entirely.

#include "pdf/OnePagePdf.h"
#include "pdf/PdfStrokeContent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gyr {

struct StrokeLayer {
    int width = 0, height = 0; // the page in pixels
    PdfPageMatrix matrix;      // from page pixels to the document's points
    StrokePen pen;
    std::optional<Colour> paper; // painted over the whole page first
    // Entries of the document information to set to a text or, with
    // nothing, to take away; keys without their slash.
    std::vector<std::pair<std::string, std::optional<std::string>>> info;
    // The page's exact width and height in points, when the document's
    // page has them rounded (OnePagePdf::setPageSize).
    std::optional<std::pair<double, double>> pageSize;
};

// What the strokes came to, for measurements.
struct StrokeLayerReport {
    std::int64_t segments = 0;       // drawn segments
    std::int64_t hiddenSegments = 0; // of those, left out as covered
    // Seconds spent finding the hidden segments, writing and compressing
    // the strokes, and reading and writing the document.
    double hiddenSeconds = 0, strokesSeconds = 0, documentSeconds = 0;
};

// Writes `document` (a one-page PDF) into out with `strokes` drawn first
// on its page. Raises std::runtime_error when the document is not a PDF of
// one page; errors of out propagate.
StrokeLayerReport WriteStrokesUnder(std::string document, const PageStrokes& strokes, const StrokeLayer& layer,
                                    const PdfBytesOut& out);

} // namespace gyr
