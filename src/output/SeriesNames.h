// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of the pictures of a series.

#include <cstdint>
#include <string>
#include <string_view>

namespace gyr {

// The last colour position of a colour-position series, which starts at 0.
inline constexpr std::int32_t kLastColourPosition = 19;

// The numbered name of series picture number index: the picture's name up to
// its first ".", the index as two digits, then the extension (".bmp" for
// the window's series). "S110038020_10000.bmp" and 7 give
// "S110038020_1000007.bmp".
std::string SeriesFileName(std::string_view pictureName, std::int32_t index, std::string_view extension = ".bmp");

} // namespace gyr
