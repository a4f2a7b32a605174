// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The block of text written beside a figure: a title, ten setting lines and
// two credit lines, laid out from the surface height alone.

#include "render/Figure.h"
#include "render/FigureControls.h"
#include "surface/Surface.h"

#include <cstdint>

namespace gyr {

// Where the legend's lines go and how tall their fonts are, in pixels.
struct LegendLayout {
    std::int32_t left = 0;              // x of every line
    std::int32_t lineHeight = 0;        // one row: Height div 30
    std::int32_t mainFontHeight = 0;    // title and setting lines
    std::int32_t creditFontHeight = 0;  // the two credit lines
    std::int32_t firstCreditTop = 0;
    std::int32_t secondCreditTop = 0;

    // The top of main line k: 0 is the title, 1 … 10 the settings.
    std::int32_t mainLineTop(std::int32_t k) const;
};

// The legend's layout for a figure of centre c and margin on a surface
// height pixels high.
LegendLayout LegendLayoutFor(std::int32_t c, std::int32_t margin, std::int32_t height);

// Writes the thirteen lines in textColour on cells of the surface's brush
// colour, starting from a copy of baseFont. The cycle count and the gears
// come from the figure as read when the drawing began; the pen hole, the
// colour position and the item texts are read from the controls line by
// line, so a failing read leaves the lines before it written. The surface
// keeps the credit font afterwards.
void WriteLegend(Surface& surface, const Figure& fig, Colour textColour, const FigureControls& controls,
                 const FontSpec& baseFont);

} // namespace gyr
