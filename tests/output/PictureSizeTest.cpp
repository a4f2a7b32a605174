// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/PictureSize.h"
#include "system/Errors.h"

#include <gtest/gtest.h>

#include <utility>

namespace gyr {
namespace {

// Each item text is the width, "*" and the height, and both parts must come back as the numbers.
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
    // Each message quotes the part that failed; the width is checked first, so "a*b" reports 'a',
    // and a text without "*" fails on an empty width.
    const std::pair<const char*, const char*> cases[] = {
        {"800", "'' は整数ではありません"},
        {"a*b", "'a' は整数ではありません"},
        {"800*", "'' は整数ではありません"},
        {"800*6x", "'6x' は整数ではありません"},
    };
    // ADD_FAILURE records a case that raised nothing and the loop goes on with the next text.
    for (const auto& [text, message] : cases) {
        try {
            PictureSizeOf(text);
            ADD_FAILURE() << text << ": no error";
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), message) << text;
        }
    }
}

} // namespace
} // namespace gyr
