// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How wide a line of text is when a pixel picture writes it.

#include "surface/Surface.h"

#include <string_view>

namespace gyr {

// The width in pixels of the cells that the text renderer of pixel
// pictures fills behind this text in this font.
int PixelTextWidth(const FontSpec& font, std::string_view text);

} // namespace gyr
