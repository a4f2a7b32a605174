// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a PNG file back as a picture, through libpng.

#include "surface/PixelBuffer.h"

#include <png.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace gyr::test {

// The picture, or nothing when the file is not a PNG libpng can read.
inline std::optional<PixelBuffer> ReadPng(const std::string& path)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return std::nullopt;
    PixelBuffer picture(static_cast<int>(image.width), static_cast<int>(image.height));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const png_byte* p = rgb.data() + (static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)) * 3;
            picture.set(x, y, Colour{p[0]} << 16 | Colour{p[1]} << 8 | p[2]);
        }
    return picture;
}

} // namespace gyr::test
