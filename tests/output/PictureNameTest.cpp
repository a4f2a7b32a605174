// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/PictureName.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace gyr {
namespace {

struct ZeroPadCase {
    std::int32_t number;
    std::int32_t width;
    const char* expected;
};

TEST(ZeroPad, PadsWithAtMostSixZerosAndNeverCuts)
{
    const ZeroPadCase cases[] = {
        {7, 3, "007"},     {144, 3, "144"},  {1234, 3, "1234"}, {0, 2, "00"},
        {5, 9, "0000005"}, {5, 7, "0000005"}, {5, 6, "000005"}, {-5, 3, "0-5"},
        {-5, 2, "-5"},     {-5, 1, "-5"},     {0, 0, "0"},      {3, -4, "3"},
        {10, 2, "10"},     {30, 2, "30"},     {INT_MIN, 3, "-2147483648"},
        {1, INT_MAX, "0000001"}, {1, INT_MIN, "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZeroPad(c.number, c.width), c.expected) << c.number << " at width " << c.width;
}

struct SplitCase {
    const char* text;
    const char* separator;
    const char* which;
    const char* expected;
};

TEST(SplitPart, TakesThePartBeforeOrAfterTheFirstSeparator)
{
    const SplitCase cases[] = {
        {"800*600", "*", "-", "800"},
        {"800*600", "*", "+", "600"},
        {"1280*960", "*", "+", "960"},
        {"1280*960", "*", "-", "1280"},
        {"S110038020_10000.bmp", ".", "-", "S110038020_10000"},
        {"a*b*c", "*", "+", "b*c"},
        {"a*b*c", "*", "-", "a"},
        {"800", "*", "-", ""},
        {"800", "*", "+", "800"},
        {"*600", "*", "-", ""},
        {"*600", "*", "+", "600"},
        {"800*", "*", "+", ""},
        {"800*", "*", "-", "800"},
        {"*", "*", "-", ""},
        {"*", "*", "+", ""},
        {"", "*", "-", ""},
        {"", "*", "+", ""},
        // Longer and empty separators, which no caller passes.
        {"ab--cd", "--", "+", "cd"},
        {"ab--cd", "--", "-", "ab"},
        {"abcd", "--", "+", "bcd"},
        {"abcd", "", "+", "abcd"},
        {"abcd", "", "-", ""},
        // Which is compared exactly.
        {"800*600", "*", "", ""},
        {"800*600", "*", "+ ", ""},
        {"800*600", "*", "--", ""},
        {"800*600", "*", "x", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitPart(c.text, c.separator, c.which), c.expected)
            << '"' << c.text << "\" \"" << c.separator << "\" \"" << c.which << '"';
}

struct NameCase {
    PictureNameSettings settings;
    const char* expected;
};

TEST(PictureFileName, JoinsTheGearsPenHoleAndIndexes)
{
    const NameCase cases[] = {
        {{110, 38, 20, 10, 0, 0, 0}, "S110038020_10000.bmp"},
        {{140, 28, 86, 9, 1, 0, 0}, "S140028086_09100.bmp"},
        {{112, 65, 28, 10, 0, 1, 1}, "S112065028_10011.bmp"},
        {{10, 144, 99, 0, 1, 1, 1}, "S010144099_00111.bmp"},
        {{110, 38, 20, 30, 0, 0, 0}, "S110038020_30000.bmp"},
        // Values the controls do not allow are written as they are.
        {{1000, -5, 7, 123, 0, -1, 12}, "S10000-5007_1230-112.bmp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureFileNameOf(c.settings), c.expected);
}

} // namespace
} // namespace gyr
