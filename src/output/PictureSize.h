// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The size of a saved picture, read from the text of a picture-size item.

#include <cstdint>
#include <string_view>

namespace gyr {

struct PictureSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// "800*600" gives 800 × 600: the digits before the first "*" and those after
// it, each read as an integer (EConvertError when either is none, the width
// first).
PictureSize PictureSizeOf(std::string_view itemText);

} // namespace gyr
