// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/BmpEncoder.h"

#include "support/BmpFile.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

namespace gyr {
namespace {

using test::BmpHeader;
using test::DecodeBmp;
using test::ParseBmpHeader;

// Every pixel a different colour, so a row or column out of place shows.
PixelBuffer Patterned(int width, int height)
{
    PixelBuffer picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.set(x, y, static_cast<Colour>((x * 2654435761u) ^ (y * 40503u)) & 0xFFFFFFu);
    return picture;
}

// The colour a 16-bit pixel keeps: the top five bits of each channel.
Colour To555(Colour c) { return c & 0xF8F8F8u; }

// One picture size and depth with the file size it must give: 54 header bytes plus width × bytes
// per pixel × height, e.g. 640 × 4 × 480 + 54 = 1228854 at 32 bits; at these widths rows fill
// whole four-byte words, so no padding enters.
struct SizeCase {
    int width, height, bits;
    std::uint32_t fileSize;
};

class BmpSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BmpSizes, HeaderFieldsAndPixelsRoundTrip)
{
    const SizeCase c = GetParam();
    const PixelBuffer picture = Patterned(c.width, c.height);
    const std::vector<std::uint8_t> file = EncodeBmp(picture, c.bits);

    // ASSERT stops the case here, since with a wrong length the header parse and the pixel loop
    // would read the wrong bytes.
    ASSERT_EQ(file.size(), c.fileSize);
    const BmpHeader h = ParseBmpHeader(file);
    // Width × depth / 8 is exact only because every width in the table gives rows that are already
    // a multiple of four bytes; padding is tested separately below.
    const std::uint32_t rowSize = static_cast<std::uint32_t>(c.width * c.bits / 8);
    EXPECT_EQ(h.signature, "BM");
    EXPECT_EQ(h.fileSize, c.fileSize);
    EXPECT_EQ(h.reserved1, 0u);
    EXPECT_EQ(h.reserved2, 0u);
    // 54 is the 14-byte file header plus the 40-byte info header, with no colour table at 16, 24
    // or 32 bits.
    EXPECT_EQ(h.pixelOffset, 54u);
    EXPECT_EQ(h.infoSize, 40u);
    EXPECT_EQ(h.width, static_cast<std::uint32_t>(c.width));
    // A positive height in BMP means the rows are stored bottom-up, which the next test checks
    // byte by byte.
    EXPECT_EQ(h.height, static_cast<std::uint32_t>(c.height));
    EXPECT_EQ(h.planes, 1u);
    EXPECT_EQ(h.bitsPerPixel, static_cast<std::uint32_t>(c.bits));
    EXPECT_EQ(h.compression, 0u);
    EXPECT_EQ(h.imageSize, rowSize * static_cast<std::uint32_t>(c.height));
    EXPECT_EQ(h.xResolution, 0u);
    EXPECT_EQ(h.yResolution, 0u);
    EXPECT_EQ(h.coloursUsed, 0u);
    EXPECT_EQ(h.importantColours, 0u);

    const PixelBuffer back = DecodeBmp(file);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            // Depth 16 loses the low bits, so the original is compared after the same mask; 24 and
            // 32 bits must return every bit.
            const Colour expected = c.bits == 16 ? To555(picture.at(x, y)) : picture.at(x, y);
            ASSERT_EQ(back.at(x, y), expected) << x << ',' << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    PictureSizes, BmpSizes,
    ::testing::Values(SizeCase{640, 480, 32, 1228854}, SizeCase{640, 480, 24, 921654},
                      SizeCase{640, 480, 16, 614454}, SizeCase{800, 600, 32, 1920054},
                      SizeCase{800, 600, 24, 1440054}, SizeCase{800, 600, 16, 960054},
                      SizeCase{1024, 768, 32, 3145782}, SizeCase{1024, 768, 24, 2359350},
                      SizeCase{1024, 768, 16, 1572918}, SizeCase{1280, 960, 32, 4915254},
                      SizeCase{1280, 960, 24, 3686454}, SizeCase{1280, 960, 16, 2457654}),
    [](const auto& info) {
        // Names each case like "640x480_32bit", so a failure shows its size and depth.
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_" +
               std::to_string(info.param.bits) + "bit";
    });

TEST(BmpEncoder, StoresTheBottomRowFirstInBlueGreenRedOrder)
{
    // Rows are stored bottom row first and each pixel as blue, green, red and a zero byte at 32
    // bits, so picture row 1 comes before row 0 in the expected bytes.
    PixelBuffer picture(2, 2, kWhite);
    picture.set(0, 1, 0x112233);
    picture.set(1, 1, 0x445566);
    picture.set(0, 0, 0xA0B0C0);
    const std::vector<std::uint8_t> file = EncodeBmp(picture, 32);
    // From offset 54 on the file holds only pixel rows, as there is no colour table at 32 bits.
    const std::vector<std::uint8_t> rows(file.begin() + 54, file.end());
    EXPECT_EQ(rows, (std::vector<std::uint8_t>{0x33, 0x22, 0x11, 0, 0x66, 0x55, 0x44, 0,
                                               0xC0, 0xB0, 0xA0, 0, 0xFF, 0xFF, 0xFF, 0}));
}

TEST(BmpEncoder, PadsRowsToWholeWords)
{
    // Three pixels make 9 bytes at 24 bits, padded to 12, so two rows give 24; at 16 bits they
    // make 6 bytes, padded to 8, so bytes 6 and 7 of the first stored row must be the zero
    // padding.
    PixelBuffer picture(3, 2, 0x010203);
    const std::vector<std::uint8_t> file24 = EncodeBmp(picture, 24);
    EXPECT_EQ(ParseBmpHeader(file24).imageSize, 24u);
    EXPECT_EQ(file24.size(), 54u + 24u);
    const std::vector<std::uint8_t> firstRow(file24.begin() + 54, file24.begin() + 66);
    // Colour 0x010203 is stored blue first as 3, 2, 1, three times, then three zero pad bytes.
    EXPECT_EQ(firstRow, (std::vector<std::uint8_t>{3, 2, 1, 3, 2, 1, 3, 2, 1, 0, 0, 0}));

    const std::vector<std::uint8_t> file16 = EncodeBmp(picture, 16);
    EXPECT_EQ(ParseBmpHeader(file16).imageSize, 16u);
    EXPECT_EQ(file16[54 + 6], 0);
    EXPECT_EQ(file16[54 + 7], 0);
}

TEST(BmpEncoder, SixteenBitPixelsHoldFiveBitsPerChannel)
{
    PixelBuffer picture(2, 1);
    picture.set(0, 0, 0xFF0000);
    picture.set(1, 0, 0x0000FF);
    const std::vector<std::uint8_t> file = EncodeBmp(picture, 16);
    // Red 0xFF0000 keeps five ones in bits 10 to 14, 0x7C00, and blue fills bits 0 to 4, 0x001F;
    // bit 15 stays clear.
    EXPECT_EQ(test::U16At(file, 54), 0x7C00u);
    EXPECT_EQ(test::U16At(file, 56), 0x001Fu);
}

// One palette depth: the colours to index and the padded bytes per row for the 9-pixel-wide
// picture below, e.g. 9 pixels at 4 bits is 36 bits, 5 bytes, rounded up to 8.
struct PaletteCase {
    int bits;
    std::vector<Colour> palette;
    std::uint32_t rowSize;
};

TEST(BmpEncoder, PaletteDepthsWriteAColourTableAndNearestIndexes)
{
    // The last case gives an 8-bit file a three-colour table, so the table may be shorter than the
    // depth allows and coloursUsed must say how many entries there are.
    const PaletteCase cases[] = {
        {1, {kBlack, kWhite}, 4},
        {4, DisplayPalette(4), 8},
        {8, DisplayPalette(8), 12},
        {8, {kBlack, 0xFF0000, kWhite}, 12},
    };
    // The near-black and near-white pixels test the nearest match; red is never drawn, so it stays
    // unused in the last palette.
    PixelBuffer picture(9, 3, kWhite);
    picture.set(0, 0, kBlack);
    picture.set(8, 0, 0x020202); // nearest black
    picture.set(4, 1, 0xFEFEFE); // nearest white
    picture.set(8, 2, kBlack);
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> file = EncodeBmp(picture, c.bits, c.palette);
        const BmpHeader h = ParseBmpHeader(file);
        const auto tableSize = static_cast<std::uint32_t>(4 * c.palette.size());
        EXPECT_EQ(h.bitsPerPixel, static_cast<std::uint32_t>(c.bits));
        EXPECT_EQ(h.coloursUsed, c.palette.size()) << c.bits;
        // Each table entry takes 4 bytes, so pixels start at 54 plus 4 per colour, e.g. 54 + 64 =
        // 118 for 16 colours.
        EXPECT_EQ(h.pixelOffset, 54 + tableSize) << c.bits;
        EXPECT_EQ(h.imageSize, c.rowSize * 3) << c.bits;
        EXPECT_EQ(h.fileSize, 54 + tableSize + c.rowSize * 3) << c.bits;
        EXPECT_EQ(file.size(), h.fileSize) << c.bits;
        for (std::size_t i = 0; i < c.palette.size(); ++i) {
            const std::size_t at = 54 + 4 * i;
            // Entries are stored blue, green, red, then a zero byte, in the same order as the
            // pixels.
            EXPECT_EQ((Colour{file[at + 2]} << 16 | Colour{file[at + 1]} << 8 | file[at]), c.palette[i]);
            EXPECT_EQ(file[at + 3], 0);
        }
        const PixelBuffer back = DecodeBmp(file);
        // Decoding maps indexes back through the table, so near-black and near-white come back as
        // black and white and every other pixel exactly.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 9; ++x)
                EXPECT_EQ(back.at(x, y), picture.at(x, y) == 0x020202 ? kBlack
                                         : picture.at(x, y) == 0xFEFEFE ? kWhite
                                                                         : picture.at(x, y))
                    << c.bits << " bits at " << x << ',' << y;
    }
}

TEST(BmpEncoder, DisplayPalettesHaveTheirFullSize)
{
    EXPECT_EQ(DisplayPalette(1).size(), 2u);
    EXPECT_EQ(DisplayPalette(4).size(), 16u);
    const std::vector<Colour> full = DisplayPalette(8);
    ASSERT_EQ(full.size(), 256u);
    // The set drops repeats, so a size of 256 means no two entries are equal.
    EXPECT_EQ(std::set<Colour>(full.begin(), full.end()).size(), 256u) << "no colour twice";
}

TEST(BmpEncoder, RefusesDepthsAndPalettesItCannotWrite)
{
    const PixelBuffer picture(2, 2);
    // 15 is a display depth that BmpBitsForDepth maps to 16 but not a depth EncodeBmp writes; an
    // 8-bit call without a palette argument is refused; and three colours cannot fit the two that
    // a 1-bit index can address.
    EXPECT_THROW(EncodeBmp(picture, 15), std::invalid_argument);
    EXPECT_THROW(EncodeBmp(picture, 8), std::invalid_argument);
    const std::vector<Colour> three = {kBlack, kWhite, 0xFF0000};
    EXPECT_THROW(EncodeBmp(picture, 1, three), std::invalid_argument);
}

// Sizes too large to make a picture of in a test: the header numbers up to
// the largest file whose sizes the 32-bit fields hold, and a refusal past it.
TEST(BmpEncoder, LayoutFollowsTheHeaderTableUpToTheLargestFile)
{
    // Each row gives dimensions, depth and table entries with the layout they must produce, e.g.
    // 33 pixels at 1 bit is 5 bytes padded to 8, times 2 rows is 16, the offset 54 + 2 × 4 = 62
    // and the file 78.
    const struct {
        std::int32_t width, height;
        int bits;
        std::size_t entries;
        std::uint32_t rowSize, imageSize, pixelOffset, fileSize;
    } fits[] = {
        {0, 0, 32, 0, 0, 0, 54, 54},
        {33, 2, 1, 2, 8, 16, 62, 78},
        {3, 1, 24, 0, 12, 12, 54, 66},
        {5, 3, 4, 16, 4, 12, 118, 130},
        {65535, 16384, 32, 0, 262140, 4294901760u, 54, 4294901814u},
        {2147483647, 1, 1, 2, 268435456, 268435456, 62, 268435518},
    };
    // The largest row: 65535 × 4 = 262140 bytes a row times 16384 rows is 4294901760, and adding
    // 54 gives 4294901814, which still fits a 32-bit field.
    for (const auto& c : fits) {
        const BmpLayout layout = BmpLayoutOf(c.width, c.height, c.bits, c.entries);
        EXPECT_EQ(layout.rowSize, c.rowSize) << c.width << 'x' << c.height;
        EXPECT_EQ(layout.imageSize, c.imageSize) << c.width << 'x' << c.height;
        EXPECT_EQ(layout.tableSize, 4 * c.entries) << c.width << 'x' << c.height;
        EXPECT_EQ(layout.pixelOffset, c.pixelOffset) << c.width << 'x' << c.height;
        EXPECT_EQ(layout.fileSize, c.fileSize) << c.width << 'x' << c.height;
    }
    const struct {
        std::int32_t width, height;
        int bits;
    } tooLarge[] = {{65535, 16385, 32}, {2147483647, 1, 32}, {2147483647, 0, 32}, {-1, 5, 24}, {5, -1, 24}};
    for (const auto& c : tooLarge)
        EXPECT_THROW(BmpLayoutOf(c.width, c.height, c.bits, 0), std::invalid_argument) << c.width << 'x' << c.height;
}

TEST(BmpEncoder, DisplayDepthsMapToStoredDepths)
{
    // Display depths with no BMP equivalent round up to the next stored one: 30 to 32, 15 to 16
    // and 2 to 4.
    const std::pair<int, int> cases[] = {{32, 32}, {30, 32}, {24, 24}, {16, 16}, {15, 16},
                                         {8, 8},   {4, 4},   {2, 4},   {1, 1}};
    for (const auto& [depth, bits] : cases)
        EXPECT_EQ(BmpBitsForDepth(depth), bits) << depth;
}

} // namespace
} // namespace gyr
