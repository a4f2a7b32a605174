// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture as one vector PDF page: the same drawing as the pixel picture,
// with one stroked path per run of segments in one colour (written by
// pdf/, without the segments that later ones cover entirely) and the
// legend's text as text (drawn by Qt's PDF writer).

#include "output/ByteSink.h"
#include "surface/Surface.h"

#include <functional>
#include <string>

namespace gyr {

struct PdfPage {
    int width = 0;   // in pixels of the picture
    int height = 0;
    std::string title;
    std::string creator;
    std::string settings;  // the picture's settings text (output/HeldSettings.h), if any
};

// The page's resolution in dots per inch: 96, or more when the page would
// otherwise pass the 200-inch side that PDF readers accept.
int PdfResolutionFor(int width, int height);

// Draws the page with draw, on a surface page.width × page.height pixels
// large on a white canvas, and writes the document into out: a page of
// exactly the picture's size at the resolution (in points that need not
// be whole), the same bytes for the same page (no date, an identifier made
// from the content). Errors of draw and of the sink propagate; the sink
// then holds a partial document.
void WritePdfPicture(ByteSink& out, const PdfPage& page, const std::function<void(Surface&)>& draw);

} // namespace gyr
