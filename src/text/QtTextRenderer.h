// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text on Qt surfaces. One set of rules for every surface that draws text
// through a QPainter (the window's backing picture, in-memory pictures, the
// printer page): the point is the top-left corner of the first character
// cell, the cells are filled with the brush colour first, and a positive
// font height is the height of the cell.

#include "surface/PixelBuffer.h"
#include "surface/Surface.h"

#include <QFont>

#include <memory>
#include <string_view>

class QPainter;
class QPaintDevice;

namespace gyr {

// A requested font made concrete for one paint device: the Qt font, the scale
// the painter applies to it, and the character cell in device pixels.
struct CellFont {
    QFont font;
    double scale = 1.0;  // drawing scale that gives the cell its height
    int ascent = 0;      // baseline below the top of the cell
    int height = 0;      // ascent plus descent
};

// The cell font of a requested font on a device. A positive height is met exactly:
// the face is drawn at the fractional size whose ascent plus descent is
// that height. A negative height is the em height in pixels; 0 takes the
// toolkit's default size (12 points on the device).
CellFont CellFontFor(const FontSpec& wanted, const QPaintDevice* device);

// Writes UTF-8 text with the painter at (x, y) as the surface rule says:
// the cells filled with brush, the characters in the font's colour.
// Characters the face lacks are drawn with whatever face Qt falls back to.
// The painter's clip and transform apply; its state is left as it was.
void PaintText(QPainter& painter, int x, int y, const FontSpec& font, Colour brush, std::string_view text);

// The text renderer of pixel surfaces: paints on the buffer's own memory,
// never inside the excluded rectangles.
std::shared_ptr<TextRenderer> MakeQtTextRenderer();

} // namespace gyr
