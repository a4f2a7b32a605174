#pragma once
// Text on a painter the way every surface writes it: (x, y) is the top-left
// corner of the first character cell, and the cells are filled with the
// brush colour before the characters are drawn in the font's colour.

#include "platform/Surface.h"

#include <string_view>

class QPainter;

namespace gyr {

void PaintTextCells(QPainter& painter, int x, int y, const FontSpec& font, Colour brush, std::string_view text);

} // namespace gyr
