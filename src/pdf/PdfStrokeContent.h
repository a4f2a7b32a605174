// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The strokes of a page as PDF drawing operators: rectangles as fills, runs
// of lines as polylines, one path per run of segments in one colour and
// pen, the way a painter draws them, only without a call per segment. Large
// figures give millions of segments; the operators go in parts of a few
// megabytes into compressed streams (libdeflate), the parts compressed side
// by side.

#include "surface/PageStrokes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gyr {

// From page pixels (x to the right, y down) to PDF points:
// (a x + e, d y + f).
struct PdfPageMatrix {
    double a = 1, d = -1, e = 0, f = 0;
};

// An area from the page's top-left corner painted in one colour before
// everything else: the paper of a picture.
struct PdfPaper {
    int width = 0, height = 0; // page pixels
    Colour colour = kWhite;
};

struct PdfStrokeOptions {
    PdfPageMatrix matrix;
    // Where the strokes lie about their points, and how runs end.
    StrokePen pen;
    std::optional<PdfPaper> paper;
    // The page's graphics state for strokes, by its resource name, or empty.
    std::string graphicsState;
    // Compression level (as zlib counts them) of the streams.
    int compression = 1;
};

// The content streams (each deflated, for /FlateDecode; together, in order,
// one stream of operators split between two lines) that draw `page`,
// leaving out the segments flagged in `hidden` (one per drawn segment, in
// the order of ForEachDrawnSegment; empty: none). They leave the graphics
// state as they found it.
//
// Segments run where options.pen puts them, with a pen of the item's width
// (at least 1); consecutive segments of one colour meet in round joins. A
// run ends flat, or square where the pen says so; where hidden segments
// break it, it ends flat. Rectangles paint as every surface paints them:
// the whole area in the pen colour, then the inside in the brush colour.
std::vector<std::string> PdfStrokeContent(const PageStrokes& page, const std::vector<bool>& hidden,
                                          const PdfStrokeOptions& options);

// The same operators before compression, for reading.
std::string PdfStrokeOperators(const PageStrokes& page, const std::vector<bool>& hidden, const PdfStrokeOptions& options);

} // namespace gyr
