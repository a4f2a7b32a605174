// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The name every picture leaves the program under, and the two small text
// routines it and the series export are built from.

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

// The seven settings that make up a picture's name.
struct PictureNameSettings {
    std::int32_t g1 = 0;
    std::int32_t g2 = 0;
    std::int32_t g3 = 0;
    std::int32_t penHole = 0;
    std::int32_t g2Placement = 0; // item index: 0 in, 1 out
    std::int32_t g3Placement = 0; // item index: 0 in, 1 out
    std::int32_t g3Rotation = 0;  // item index: 0 anti-clock, 1 clock
};

// "S", the three gears padded to three digits, "_", the pen hole padded to
// two, the three item indexes, ".bmp" — for example "S110038020_10000.bmp".
std::string PictureFileNameOf(const PictureNameSettings& s);

} // namespace gyr
