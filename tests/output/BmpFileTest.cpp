// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/BmpFile.h"
#include "system/Errors.h"

#include "support/BmpFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace gyr {
namespace {

TEST(PictureFile, TakesTheBitsPerPixelOfTheDisplay)
{
    // Each display depth with its file size at 800 × 600: 800 × 600 × bytes per pixel + 54, except
    // 8 bits, which adds a 256-entry table of 1024 bytes: 480000 + 54 + 1024 = 481078.
    const std::pair<int, std::uint32_t> cases[] = {{32, 1920054}, {24, 1440054}, {16, 960054}, {8, 481078}};
    test::TempDir dir;
    PixelBuffer picture(800, 600, kWhite);
    // One black and one red pixel at opposite corners of a white picture show that pixels land in
    // place and that each depth, 8 bits included, brings back black and pure red.
    picture.set(0, 0, kBlack);
    picture.set(799, 599, 0xFF0000);
    for (const auto& [depth, size] : cases) {
        const std::string name = dir / ("d" + std::to_string(depth) + ".bmp");
        WriteBmpFile(picture, name, depth);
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
