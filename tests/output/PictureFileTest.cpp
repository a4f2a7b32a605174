/*
 * Tests that PictureSizeOf turns an item text of the form width*height into a PictureSize, raising
 * EConvertError for the first part that is not a whole number, and that WritePictureFile writes a
 * BMP whose bits per pixel follow the display depth it is given. The file test writes one file per
 * depth into a single temporary directory and reads each back through the test BMP decoder,
 * checking the size, the header depth and three pixels.
 */
#include "output/PictureFile.h"
#include "platform/Errors.h"

#include "support/BmpFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace gyr {
namespace {

TEST(PictureSize, ReadsTheItemTextsOfThePictureSizes)
{
    const std::pair<const char*, PictureSize> cases[] = {
        {"640*480", {640, 480}}, {"800*600", {800, 600}}, {"1024*768", {1024, 768}}, {"1280*960", {1280, 960}}};
    for (const auto& [text, size] : cases) {
        const PictureSize read = PictureSizeOf(text);
        EXPECT_EQ(read.width, size.width) << text;
        EXPECT_EQ(read.height, size.height) << text;
    }
}

TEST(PictureSize, ATextWithoutNumbersRaisesTheConversionErrorWidthFirst)
{
    // The width is read first: "800" has no "*", so its width part is empty and fails as '' before
    // the height is looked at; "a*b" fails on 'a'; "800*" and "800*6x" pass the width and fail on
    // the height.
    const std::pair<const char*, const char*> cases[] = {
        {"800", "'' は整数ではありません"},
        {"a*b", "'a' は整数ではありません"},
        {"800*", "'' は整数ではありません"},
        {"800*6x", "'6x' は整数ではありません"},
    };
    for (const auto& [text, message] : cases) {
        try {
            PictureSizeOf(text);
            ADD_FAILURE() << text << ": no error";
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), message) << text;
        }
    }
}

TEST(PictureFile, TakesTheBitsPerPixelOfTheDisplay)
{
    const std::pair<int, std::uint32_t> cases[] = {{32, 1920054}, {24, 1440054}, {16, 960054}, {8, 481078}};
    test::TempDir dir;
    PixelBuffer picture(800, 600, kWhite);
    picture.set(0, 0, kBlack);
    picture.set(799, 599, 0xFF0000);
    for (const auto& [depth, size] : cases) {
        const std::string name = dir / ("d" + std::to_string(depth) + ".bmp");
        WritePictureFile(picture, name, depth);
        const auto file = test::ReadBytes(name);
        EXPECT_EQ(file.size(), size) << depth;
        EXPECT_EQ(test::ParseBmpHeader(file).bitsPerPixel, static_cast<std::uint32_t>(depth));
        // Sixteen-bit pixels keep the top five bits of each channel.
        const Colour kept = depth == 16 ? 0xF8F8F8u : 0xFFFFFFu;
        const PixelBuffer back = test::DecodeBmp(file);
        EXPECT_EQ(back.at(0, 0), kBlack) << depth;
        EXPECT_EQ(back.at(1, 0), kWhite & kept) << depth;
        EXPECT_EQ(back.at(799, 599), 0xFF0000 & kept) << depth;
    }
}

} // namespace
} // namespace gyr
