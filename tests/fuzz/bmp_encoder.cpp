// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The BMP encoder for every size and depth: the header numbers against the
// header table (sizes, offsets, row padding) over the whole 32-bit range of
// sizes, a refusal exactly where the file no longer fits the format, and,
// for pictures small enough to make, every byte of the file.

#include "output/BmpEncoder.h"
#include "surface/PixelBuffer.h"

#include "FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using gyr::Colour;
using gyr::fuzz::Check;

constexpr int kDepths[] = {1, 4, 8, 16, 24, 32};

bool IsDepth(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

std::string Describe(std::int64_t width, std::int64_t height, int bits, std::size_t entries)
{
    return std::to_string(width) + "x" + std::to_string(height) + " at " + std::to_string(bits) + " bits, " +
           std::to_string(entries) + " entries";
}

// The header table in wide arithmetic: row size = ((width × bits + 31) div
// 32) × 4, image size = row size × height, pixel rows at 54 + 4 per colour
// table entry, file size = offset + image size. The format holds it while a
// row and the file each fit 32 bits.
void CheckLayout(std::int32_t width, std::int32_t height, int bits, std::size_t entries)
{
    using Wide = unsigned __int128;
    const bool indexed = bits == 1 || bits == 4 || bits == 8;
    const bool tableFits = indexed ? entries >= 1 && entries <= (std::size_t{1} << bits) : entries == 0;
    const std::string what = Describe(width, height, bits, entries);
    bool fits = IsDepth(bits) && tableFits && width >= 0 && height >= 0;
    Wide row = 0, image = 0, offset = 0;
    if (fits) {
        row = (Wide(width) * Wide(bits) + 31) / 32 * 4;
        image = row * Wide(height);
        offset = 54 + 4 * Wide(entries);
        fits = offset + row <= 0xFFFFFFFFu && offset + image <= 0xFFFFFFFFu;
    }
    try {
        const gyr::BmpLayout layout = gyr::BmpLayoutOf(width, height, bits, entries);
        Check(fits, "a layout is given only for what the format holds", what);
        Check(layout.rowSize == row && layout.imageSize == image && layout.tableSize == 4 * entries &&
                  layout.pixelOffset == offset && layout.fileSize == offset + image,
              "the layout follows the header table", what);
        Check(layout.rowSize % 4 == 0 && Wide(layout.rowSize) * 8 >= Wide(width) * Wide(bits) &&
                  Wide(layout.rowSize) * 8 < Wide(width) * Wide(bits) + 32,
              "rows are padded to the next whole 32-bit word", what);
    } catch (const std::invalid_argument&) {
        Check(!fits, "nothing the format holds is refused", what);
    }
}

std::uint32_t Field(const std::vector<std::uint8_t>& file, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | file[at + static_cast<std::size_t>(i)];
    return value;
}

long Distance(Colour a, Colour b)
{
    long sum = 0;
    for (const int shift : {16, 8, 0}) {
        const long d = long((a >> shift) & 0xFF) - long((b >> shift) & 0xFF);
        sum += d * d;
    }
    return sum;
}

// The first of the palette's colours nearest to c.
std::size_t NearestIndex(Colour c, const std::vector<Colour>& palette)
{
    std::size_t nearest = 0;
    for (std::size_t k = 1; k < palette.size(); ++k)
        if (Distance(palette[k], c) < Distance(palette[nearest], c))
            nearest = k;
    return nearest;
}

// The stored value of pixel x in a stored row.
std::uint32_t StoredPixel(const std::uint8_t* row, int x, int bits)
{
    const auto i = static_cast<std::size_t>(x);
    switch (bits) {
    case 32: return row[4 * i] | row[4 * i + 1] << 8 | row[4 * i + 2] << 16 | std::uint32_t(row[4 * i + 3]) << 24;
    case 24: return row[3 * i] | row[3 * i + 1] << 8 | row[3 * i + 2] << 16;
    case 16: return row[2 * i] | row[2 * i + 1] << 8;
    default: {
        const std::size_t bit = i * static_cast<std::size_t>(bits);
        return (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
    }
    }
}

// Whether the stored value holds the colour as the depth keeps it: 8 bits a
// channel at 32 (with a zero fourth byte) and 24 bits, the top five of each
// at 16 (top bit clear), and at palette depths the index of the first
// nearest palette colour.
bool HoldsColour(std::uint32_t stored, Colour c, int bits, const std::vector<Colour>& palette,
                 std::map<Colour, std::size_t>& nearest)
{
    if (bits == 32 || bits == 24)
        return stored == c;
    if (bits == 16)
        return stored >> 15 == 0 && ((stored >> 10) & 31) == ((c >> 19) & 31) && ((stored >> 5) & 31) == ((c >> 11) & 31) &&
               (stored & 31) == ((c >> 3) & 31);
    auto found = nearest.find(c);
    if (found == nearest.end())
        found = nearest.emplace(c, NearestIndex(c, palette)).first;
    return stored == found->second;
}

void CheckFile(const gyr::PixelBuffer& picture, int bits, const std::vector<Colour>& given)
{
    const bool indexed = bits <= 8;
    const std::vector<Colour> palette = indexed ? given : std::vector<Colour>{};
    const std::string what = Describe(picture.width(), picture.height(), bits, given.size());
    const std::vector<std::uint8_t> file = gyr::EncodeBmp(picture, bits, given);

    const std::uint32_t entries = static_cast<std::uint32_t>(palette.size());
    const std::uint64_t rowSize = (std::uint64_t(picture.width()) * bits + 31) / 32 * 4;
    const std::uint32_t offset = 54 + 4 * entries;
    const std::uint64_t imageSize = rowSize * std::uint64_t(picture.height());
    Check(file.size() == offset + imageSize, "the file is as long as its header says", what);
    Check(file[0] == 'B' && file[1] == 'M' && Field(file, 2, 4) == file.size() && Field(file, 6, 4) == 0 &&
              Field(file, 10, 4) == offset,
          "the file header follows the table", what);
    Check(Field(file, 14, 4) == 40 && Field(file, 18, 4) == std::uint32_t(picture.width()) &&
              Field(file, 22, 4) == std::uint32_t(picture.height()) && Field(file, 26, 2) == 1 &&
              Field(file, 28, 2) == std::uint32_t(bits) && Field(file, 30, 4) == 0 && Field(file, 34, 4) == imageSize &&
              Field(file, 38, 4) == 0 && Field(file, 42, 4) == 0 && Field(file, 46, 4) == entries &&
              Field(file, 50, 4) == 0,
          "the information header follows the table", what);
    for (std::uint32_t k = 0; k < entries; ++k)
        Check(Field(file, 54 + 4 * k, 4) == palette[k], "the colour table holds the palette, blue first", what);

    std::map<Colour, std::size_t> nearest; // each colour's palette index, found once
    const std::size_t used = (std::size_t(picture.width()) * bits + 7) / 8;
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t* row = file.data() + offset + std::size_t(picture.height() - 1 - y) * rowSize;
        for (int x = 0; x < picture.width(); ++x)
            Check(HoldsColour(StoredPixel(row, x, bits), picture.at(x, y), bits, palette, nearest),
                  "every pixel is stored, bottom row first", what);
        for (std::size_t b = used; b < rowSize; ++b)
            Check(row[b] == 0, "row padding is zero", what);
        const std::size_t spareBits = used * 8 - std::size_t(picture.width()) * bits;
        if (spareBits != 0)
            Check((row[used - 1] & ((1u << spareBits) - 1)) == 0, "the bits after the last pixel are zero", what);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);

    // Any size and depth, for the numbers alone.
    const int anyBits = input.ConsumeBool() ? input.ConsumeIntegral<int>() : input.PickValueInArray(kDepths);
    const auto anyWidth = input.ConsumeIntegral<std::int32_t>();
    const auto anyHeight = input.ConsumeIntegral<std::int32_t>();
    const auto anyEntries = input.ConsumeIntegralInRange<std::size_t>(0, 300);
    CheckLayout(anyWidth, anyHeight, anyBits, anyEntries);
    if (!IsDepth(anyBits)) {
        try {
            gyr::EncodeBmp(gyr::PixelBuffer(1, 1), anyBits, std::vector<Colour>{0});
            Check(false, "an unknown depth is refused", std::to_string(anyBits));
        } catch (const std::invalid_argument&) {
        }
    }

    // A picture small enough to make, with its palette, written in full.
    const int bits = input.PickValueInArray(kDepths);
    const int width = input.ConsumeIntegralInRange(0, 70);
    const int height = input.ConsumeIntegralInRange(0, 9);
    const std::size_t maxEntries = bits <= 8 ? std::size_t{1} << bits : 3;
    std::vector<Colour> palette(input.ConsumeIntegralInRange<std::size_t>(bits <= 8 ? 1 : 0, maxEntries));
    for (Colour& c : palette)
        c = input.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF;
    // Like a figure, a picture of a few colours: some of the palette's and
    // some of its own.
    std::vector<Colour> colours(palette.begin(), palette.begin() + std::min<std::ptrdiff_t>(palette.size(), 4));
    colours.resize(colours.size() + input.ConsumeIntegralInRange(1, 6));
    for (std::size_t k = std::min<std::size_t>(palette.size(), 4); k < colours.size(); ++k)
        colours[k] = input.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF;
    gyr::PixelBuffer picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.set(x, y, colours[input.ConsumeIntegralInRange<std::size_t>(0, colours.size() - 1)]);
    CheckFile(picture, bits, palette);
    return 0;
}
