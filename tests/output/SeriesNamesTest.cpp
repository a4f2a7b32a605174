// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/SeriesNames.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace gyr {
namespace {

struct SeriesNameCase {
    const char* pictureName;
    std::int32_t index;
    const char* extension;
    const char* expected;
};

TEST(SeriesFileName, NumbersThePictureNameBeforeItsFirstDot)
{
    const SeriesNameCase cases[] = {
        {"S110038020_10000.bmp", 0, ".bmp", "S110038020_1000000.bmp"},
        {"S110038020_10000.bmp", 7, ".bmp", "S110038020_1000007.bmp"},
        {"S110038020_10000.bmp", 19, ".bmp", "S110038020_1000019.bmp"},
        // A pen-hole series of hole max 30 ends at 30; three digits stay three.
        {"S144144144_30111.bmp", 30, ".bmp", "S144144144_3011130.bmp"},
        {"S110038020_10000.bmp", 100, ".bmp", "S110038020_10000100.bmp"},
        // The command line's other formats keep the numbering.
        {"S110038020_10000.bmp", 3, ".png", "S110038020_1000003.png"},
        {"S110038020_10000.bmp", 3, ".svg", "S110038020_1000003.svg"},
        // Only the part before the first dot is kept.
        {"a.b.bmp", 1, ".bmp", "a01.bmp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SeriesFileName(c.pictureName, c.index, c.extension), c.expected)
            << c.pictureName << " number " << c.index << " as " << c.extension;
}

TEST(SeriesFileName, TheWindowsSeriesAreBitmapFiles)
{
    EXPECT_EQ(SeriesFileName("S110038020_10000.bmp", 5), "S110038020_1000005.bmp");
}

} // namespace
} // namespace gyr
