// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a picture as an uncompressed Windows bitmap: 14-byte file header,
// 40-byte information header, an optional colour table, rows bottom-up.

#include "output/ByteSink.h"
#include "surface/PixelBuffer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace gyr {

// Bytes of one stored row: whole 32-bit words.
std::uint64_t BmpRowSize(std::int32_t width, int bitsPerPixel);

// The sizes and offsets the headers of a file give.
struct BmpLayout {
    std::uint32_t rowSize = 0;     // one stored row, padding included
    std::uint32_t imageSize = 0;   // all rows
    std::uint32_t tableSize = 0;   // the colour table, 4 bytes an entry
    std::uint32_t pixelOffset = 0; // where the rows start
    std::uint32_t fileSize = 0;    // the whole file
};

// The layout of the file of a picture of that size and depth with that many
// colour table entries (none above 8 bits per pixel). Raises
// std::invalid_argument for a depth other than 1, 4, 8, 16, 24 and 32, a
// colour table of no entry or more than the depth indexes (at 8 bits or
// fewer) or of any entry (above), a negative size, or a picture whose file
// (or even one row) would not fit the 32-bit sizes of the headers: 4 GiB
// less one byte.
BmpLayout BmpLayoutOf(std::int32_t width, std::int32_t height, int bitsPerPixel, std::size_t tableEntries);

// The bits per pixel a file gets on a display of the given colour depth:
// 32, 24 and 16 bits keep their depth, 15 is stored as 16 (5-5-5), deeper
// displays as 32, palette displays as 8, 4 or 1.
int BmpBitsForDepth(int displayDepth);

// The palette a palette display of that many bits per pixel offers.
std::vector<Colour> DisplayPalette(int bitsPerPixel);

// The whole file. bitsPerPixel is 1, 4, 8, 16, 24 or 32; at 8 bits or fewer
// the palette (1 to 2^bits entries) becomes the colour table and every
// pixel takes the nearest of its colours. Raises std::invalid_argument for
// any other depth, an unusable palette or a picture too large for the
// format (BmpLayoutOf).
std::vector<std::uint8_t> EncodeBmp(const PixelBuffer& picture, int bitsPerPixel,
                                    std::span<const Colour> palette = {});

// The same file written into a sink, a batch of rows at a time, telling
// progress after each batch.
void WriteBmp(const PixelBuffer& picture, int bitsPerPixel, ByteSink& out, std::span<const Colour> palette = {},
              const RowProgress& progress = {});

} // namespace gyr
