// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/PictureName.h"
#include "system/Errors.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace gyr {
namespace {

// One ZeroPad call, number and width, with the text it must return.
struct ZeroPadCase {
    std::int32_t number;
    std::int32_t width;
    const char* expected;
};

TEST(ZeroPad, PadsWithAtMostSixZerosAndNeverCuts)
{
    // In these cases no result is padded past seven characters, so width 9 and INT_MAX give
    // "0000005" and "0000001". Zeros go in front of a minus sign, so −5 at width 3 is "0-5"; a
    // number as wide as the width or wider, like 1234 at 3 or INT_MIN, stays whole, and a width of
    // 0 or below leaves the number as it is.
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
    // "-" takes the text before the first separator and "+" the text after it. With no separator,
    // "-" gives "" and "+" drops the first separator-length-minus-one characters: none of "800"
    // for "*", but "abcd" with "--" gives "bcd". Any other which, "" and "+ " included, gives "".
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

// The settings and the file name they must produce.
struct NameCase {
    FigureSettings settings;
    const char* expected;
};

TEST(PictureFileName, JoinsTheGearsPenHoleAndIndexes)
{
    // The name is "S", then g1, g2 and g3 each padded to three digits, "_", the hole padded to
    // two, then g2Placement, g3Placement and g3Rotation padded to one, and ".bmp"; e.g. hole 9
    // with placements 1, 0 and rotation 0 gives "_09100".
    const NameCase cases[] = {
        {{.g1 = 110, .g2 = 38, .g3 = 20, .g2Placement = 0, .g3Placement = 0, .g3Rotation = 0, .hole = 10},
         "S110038020_10000.bmp"},
        {{.g1 = 140, .g2 = 28, .g3 = 86, .g2Placement = 1, .g3Placement = 0, .g3Rotation = 0, .hole = 9},
         "S140028086_09100.bmp"},
        {{.g1 = 112, .g2 = 65, .g3 = 28, .g2Placement = 0, .g3Placement = 1, .g3Rotation = 1, .hole = 10},
         "S112065028_10011.bmp"},
        {{.g1 = 10, .g2 = 144, .g3 = 99, .g2Placement = 1, .g3Placement = 1, .g3Rotation = 1, .hole = 0},
         "S010144099_00111.bmp"},
        {{.g1 = 110, .g2 = 38, .g3 = 20, .g2Placement = 0, .g3Placement = 0, .g3Rotation = 0, .hole = 30},
         "S110038020_30000.bmp"},
        // Values the controls do not allow are written as they are.
        {{.g1 = 1000, .g2 = -5, .g3 = 7, .g2Placement = 0, .g3Placement = -1, .g3Rotation = 12, .hole = 123},
         "S10000-5007_1230-112.bmp"},
    };
    // Out-of-range values break the fixed widths: 1000 stays four digits, −5 pads to "0-5", and
    // hole 123, placement −1 and rotation 12 are written whole, giving "_1230-112".
    for (const auto& c : cases)
        EXPECT_EQ(PictureFileNameOf(c.settings), c.expected);
}

// Controls whose every other reading fails, as an empty caption or an
// unchecked item group would: the name reads only its seven settings, so
// saving and printing can still name their picture.
struct OnlyTheNamesSettings : SettingsControls {
    // Each of these readings throws, so a call from PictureFileNameOf to any of them escapes the
    // EXPECT and fails the test.
    std::int32_t slow() const override { throw EConvertError("slow"); }
    std::int32_t cycleCount() const override { throw EConvertError("cycle"); }
    std::int32_t holeMax() const override { throw EConvertError("hole max"); }
    std::int32_t colourAngle() const override { throw EListError(-1); }
    std::int32_t colourPosition() const override { throw EConvertError("colour position"); }
    std::string colourAngleText() const override { throw EListError(-1); }
    std::string g2PlacementText() const override { throw EListError(-1); }
    std::string g3PlacementText() const override { throw EListError(-1); }
    std::string g3RotationText() const override { throw EListError(-1); }
};

TEST(PictureFileName, ReadsOnlyItsSevenSettings)
{
    OnlyTheNamesSettings controls;
    controls.settings.g2Placement = 1;
    // Only g2Placement is set; the other name settings are those the controls already hold, 110,
    // 38, 20 and hole 10 by the expected name.
    EXPECT_EQ(PictureFileNameOf(controls), "S110038020_10100.bmp");
}

} // namespace
} // namespace gyr
