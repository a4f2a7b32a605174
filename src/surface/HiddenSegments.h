// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which segments of a page nothing shows of. A large figure draws every
// part of the page dozens of times over, and most of its segments end up
// entirely under later ones; a printer page need not carry those.
//
// A segment counts as hidden only when later segments cover all of it:
// every grid cell that its stroke touches (with the join it may have at
// either end) lies wholly inside the stroke of one later segment. So
// leaving it out changes no point of the page at any resolution. Cells are
// fine enough for the thinnest pen to hold several across (parts of a page
// pixel for thin pens, page pixels for printer pens), and blocks of pixels
// on very large pages.

#include "surface/PageStrokes.h"

#include <vector>

namespace gyr {

// One flag per drawn segment, in the order of ForEachDrawnSegment: true
// where the segment is hidden. The page spans (0, 0) to (width, height);
// nothing outside it counts as covered. The strokes lie as `pen` says; a
// run broken by hidden segments is taken to end flat where it breaks.
std::vector<bool> HiddenSegments(const PageStrokes& page, int width, int height, const StrokePen& pen = {});

// Whether a page is large enough for the search to pay: pages of fewer
// points make small files anyway, and the search would cost more than it
// saves.
bool HiddenSearchPays(const PageStrokes& page);

} // namespace gyr
