// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The name every picture leaves the program under, and the two small text
// routines it and the series export are built from.

#include "render/FigureControls.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gyr {

// Number in plain decimal with zeros in front up to Width characters. The
// zeros come from a six-character supply, so at most six are ever added; a
// text already as wide as Width, or wider, comes back unchanged. A minus sign
// counts toward the width and the zeros stand in front of it.
std::string ZeroPad(std::int32_t Number, std::int32_t Width);

// The part of Text before ("-") or after ("+") the first occurrence of
// Separator. Without a separator, "-" gives nothing and "+" gives Text from
// the separator's length on. Any other Which gives an empty text.
std::string SplitPart(std::string_view Text, std::string_view Separator, std::string_view Which);

// "S", the three gears padded to three digits, "_", the pen hole padded to
// two, the placements' and the rotation's item indexes, ".bmp" — for
// example "S110038020_10000.bmp". Reads those seven settings from the
// controls and nothing else, so no other control can make it fail.
std::string PictureFileNameOf(const FigureControls& settings);
std::string PictureFileNameOf(const FigureSettings& settings);

} // namespace gyr
