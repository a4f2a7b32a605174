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
std::uint32_t BmpRowSize(std::int32_t width, int bitsPerPixel);

// The bits per pixel a file gets on a display of the given colour depth:
// 32, 24 and 16 bits keep their depth, 15 is stored as 16 (5-5-5), deeper
// displays as 32, palette displays as 8, 4 or 1.
int BmpBitsForDepth(int displayDepth);

// The palette a palette display of that many bits per pixel offers.
std::vector<Colour> DisplayPalette(int bitsPerPixel);

// The whole file. bitsPerPixel is 1, 4, 8, 16, 24 or 32; at 8 bits or fewer
// the palette (1 to 2^bits entries) becomes the colour table and every
// pixel takes the nearest of its colours. Raises std::invalid_argument for
// any other depth or an unusable palette.
// The same file written into a sink, a batch of rows at a time, telling
// progress after each batch.
void WriteBmp(const PixelBuffer& picture, int bitsPerPixel, ByteSink& out, std::span<const Colour> palette = {},
              const RowProgress& progress = {});

std::vector<std::uint8_t> EncodeBmp(const PixelBuffer& picture, int bitsPerPixel,
                                    std::span<const Colour> palette = {});

} // namespace gyr
