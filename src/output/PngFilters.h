// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of a PNG picture as they go to the compressor: 8-bit RGB, each
// row led by its filter type and filtered against the row above (PNG
// section 9). Rows of long runs of one colour, as the figures are, become
// runs of zeros.

#include "surface/PixelBuffer.h"

#include <cstdint>
#include <vector>

namespace gyr {

enum class PngFilter : std::uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

// Row y of the picture as RGB bytes, 3 * width of them.
void RgbRowOf(const PixelBuffer& picture, int y, std::uint8_t* rgb);

// The filtered row: the filter type, then 3 * width bytes. prior: the RGB
// row above, or all zeros for the first row.
void FilterRow(PngFilter filter, const std::uint8_t* row, const std::uint8_t* prior, std::size_t bytes,
               std::uint8_t* out);

// The filter whose bytes, taken as signed, have the smallest sum of
// magnitudes: the choice libpng makes by default. scratch: bytes + 1 bytes.
PngFilter SmallestFilter(const std::uint8_t* row, const std::uint8_t* prior, std::size_t bytes,
                         std::vector<std::uint8_t>& scratch);

} // namespace gyr
