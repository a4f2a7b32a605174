// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads back the bitmap files the program writes: the header fields as
// stored, and the pixels as a picture, top row first.

#include "surface/PixelBuffer.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace gyr::test {

// Returns the whole file as bytes, and throws std::runtime_error when it cannot be opened.
inline std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads little-endian; at() throws std::out_of_range when the buffer is too short, so a truncated
// file fails instead of reading past the end.
inline std::uint32_t U16At(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b.at(at) | std::uint32_t{b.at(at + 1)} << 8;
}

inline std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return U16At(b, at) | U16At(b, at + 2) << 16;
}

// Fields are in file order: the 14-byte file header, then the 40-byte info header, with 16-bit
// fields widened to 32 bits.
struct BmpHeader {
    std::string signature;
    std::uint32_t fileSize, reserved1, reserved2, pixelOffset;
    std::uint32_t infoSize, width, height, planes, bitsPerPixel, compression, imageSize;
    std::uint32_t xResolution, yResolution, coloursUsed, importantColours;
};

inline BmpHeader ParseBmpHeader(const std::vector<std::uint8_t>& b)
{
    // Offsets follow that layout: the 2-byte signature at 0, the info header from 14, and the last
    // field at 50.
    return {std::string{static_cast<char>(b.at(0)), static_cast<char>(b.at(1))},
            U32At(b, 2), U16At(b, 6), U16At(b, 8), U32At(b, 10),
            U32At(b, 14), U32At(b, 18), U32At(b, 22), U16At(b, 26), U16At(b, 28), U32At(b, 30), U32At(b, 34),
            U32At(b, 38), U32At(b, 42), U32At(b, 46), U32At(b, 50)};
}

// The pixels of a file at any depth the program writes. 16-bit pixels come
// back with their 5-bit channels shifted to the top of each byte.
inline PixelBuffer DecodeBmp(const std::vector<std::uint8_t>& b)
{
    const BmpHeader h = ParseBmpHeader(b);
    const int width = static_cast<int>(h.width);
    const int height = static_cast<int>(h.height);
    const std::uint32_t bits = h.bitsPerPixel;
    // Rows pad to a multiple of 4 bytes: width 3 at 24 bits is 72 bits, (72 + 31) / 32 = 3 words,
    // which is 12 bytes.
    const std::uint32_t rowSize = (h.width * bits + 31) / 32 * 4;
    PixelBuffer picture(width, height);
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up, so picture row y reads file row height - 1 - y.
        const std::size_t row = h.pixelOffset + static_cast<std::size_t>(height - 1 - y) * rowSize;
        for (int x = 0; x < width; ++x) {
            Colour c = 0;
            if (bits == 32 || bits == 24) {
                const std::size_t at = row + static_cast<std::size_t>(x) * (bits / 8);
                // Bytes are in blue, green, red order, and a 32-bit pixel's fourth byte is
                // skipped.
                c = Colour{b.at(at + 2)} << 16 | Colour{b.at(at + 1)} << 8 | b.at(at);
            } else if (bits == 16) {
                const std::uint32_t v = U16At(b, row + 2 * static_cast<std::size_t>(x));
                // Pixels are 5-5-5 with blue lowest: v = 0x7FFF gives 31 << 3 = 248 in each
                // channel, 0xF8F8F8.
                c = ((v >> 10) & 31) << 19 | ((v >> 5) & 31) << 11 | (v & 31) << 3;
            } else {
                const std::size_t bit = static_cast<std::size_t>(x) * bits;
                // Indexed pixels pack from the high bits: at 4 bits, x = 1 is bit 4 in byte 0,
                // shifted by 8 - 4 - 4 = 0, which is the low nibble.
                const std::uint32_t index = (b.at(row + bit / 8) >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // The palette is read from byte 54, just after both headers, at 4 bytes per entry
                // in blue, green, red order.
                const std::size_t entry = 54 + 4 * index;
                c = Colour{b.at(entry + 2)} << 16 | Colour{b.at(entry + 1)} << 8 | b.at(entry);
            }
            picture.set(x, y, c);
        }
    }
    return picture;
}

} // namespace gyr::test
