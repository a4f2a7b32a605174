// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Info.h"
#include "cli/SettingText.h"
#include "cli/SettingsJson.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gyr::cli {
namespace {

// SettingIndex gives the member's position in kSettingFields, so each case can name its setting by
// a FigureSettings member pointer.
const SettingField& FieldOf(std::int32_t FigureSettings::*member) { return kSettingFields[SettingIndex(member)]; }

// value is the number the text must read as, or nullopt where the text must be refused.
struct ValueCase {
    std::int32_t FigureSettings::*member;
    const char* text;
    std::optional<std::int32_t> value;
};

// g1 takes plain decimal 10..144 only: a sign, spaces, hex and empty text are all refused. hole
// reaches the int32 maximum, and 2147483648 overflows it. Item settings take their exact
// lower-case words as indices, with in = 0, out = 1, anticlock = 0 and clock = 1. A digit or a
// differently cased word is refused.
TEST(SettingText, EachSettingTakesTheValuesOfItsControlAndNothingElse)
{
    const ValueCase cases[] = {
        {&FigureSettings::g1, "10", 10},
        {&FigureSettings::g1, "144", 144},
        {&FigureSettings::g1, "9", std::nullopt},
        {&FigureSettings::g1, "145", std::nullopt},
        {&FigureSettings::g1, "+12", std::nullopt},
        {&FigureSettings::g1, " 12", std::nullopt},
        {&FigureSettings::g1, "12 ", std::nullopt},
        {&FigureSettings::g1, "0x12", std::nullopt},
        {&FigureSettings::g1, "", std::nullopt},
        {&FigureSettings::g3, "-12", std::nullopt},
        {&FigureSettings::hole, "0", 0},
        {&FigureSettings::hole, "2147483647", 2147483647},
        {&FigureSettings::hole, "2147483648", std::nullopt},
        {&FigureSettings::hole, "-1", std::nullopt},
        {&FigureSettings::holeMax, "20", 20},
        {&FigureSettings::holeMax, "15", std::nullopt},
        {&FigureSettings::colourPosition, "19", 19},
        {&FigureSettings::colourPosition, "20", std::nullopt},
        {&FigureSettings::colourAngle, "18", 18},
        {&FigureSettings::colourAngle, "4", std::nullopt},
        {&FigureSettings::slow, "100", 100},
        {&FigureSettings::slow, "0", std::nullopt},
        {&FigureSettings::g2Placement, "in", 0},
        {&FigureSettings::g2Placement, "out", 1},
        {&FigureSettings::g3Placement, "out", 1},
        {&FigureSettings::g3Rotation, "anticlock", 0},
        {&FigureSettings::g3Rotation, "clock", 1},
        {&FigureSettings::g3Rotation, "Clock", std::nullopt},
        {&FigureSettings::g2Placement, "1", std::nullopt},
        {&FigureSettings::g2Placement, "", std::nullopt},
        // Never given: it follows the gears.
        {&FigureSettings::cycleCount, "38", std::nullopt},
    };
    // A failure names the setting's key and the text in quotes, so an empty or spaced text can be
    // seen in the message.
    for (const ValueCase& c : cases) {
        const SettingField& field = FieldOf(c.member);
        EXPECT_EQ(SettingValueOf(field, c.text), c.value) << field.key << " \"" << c.text << '"';
    }
}

TEST(SettingText, InfoWritesEverySettingUnderItsKeyInWordsTheOptionsRead)
{
    // Each item is set to a word the controls offer: g2 placement out, g3 placement in, and
    // rotation clock.
    const FigureSettings figure{.g1 = 17,
                                .g2 = 143,
                                .g3 = 144,
                                .g2Placement = 1,
                                .g3Placement = 0,
                                .g3Rotation = 1,
                                .hole = 25,
                                .holeMax = 30,
                                .colourPosition = 19,
                                .colourAngle = 18,
                                .slow = 7,
                                .cycleCount = 20592};
    RenderOptions options;
    options.background = 1;
    options.size = {640, 480};
    options.format = PictureFormat::Png;
    const std::string json = InfoJson({.figure = figure, .settings = SettingsJson(options, figure), .name = "x"});
    // Inside "settings" the keys come in this fixed order. Items are written as words, background
    // 1 is written as "white", and the size is split into width and height. cycle_count is not
    // among them.
    EXPECT_NE(json.find("\"settings\":{\"version\":1,\"g1\":17,\"g2\":143,\"g3\":144,\"g2_placement\":\"out\",\"g3_placement\":"
                        "\"in\",\"g3_rotation\":\"clock\",\"hole\":25,\"hole_max\":30,\"colour_position\":19,"
                        "\"colour_angle\":18,\"slow\":7,\"background\":\"white\",\"width\":640,\"height\":480}"),
              std::string::npos)
        << json;
    // cycle_count and points are written after the settings object, not inside it.
    EXPECT_NE(json.find("\"cycle_count\":20592,\"points\":51891841,"), std::string::npos) << json;

    // What --info writes, the options read back.
    for (const SettingField& field : kSettingFields) {
        // A FollowsGears setting such as the cycle count is never given, so it has no text to read
        // back (SettingValueOf refuses it in the first test).
        if (field.kind == SettingKind::FollowsGears)
            continue;
        const std::int32_t value = figure.*field.member;
        // This is the text --info would write for the value: an item's word, or the number in
        // decimal. Each must read back as the same value.
        const std::string text = field.kind == SettingKind::Item ? std::string(field.word(value)) : std::to_string(value);
        EXPECT_EQ(SettingValueOf(field, text), value) << field.key;
    }
}

// word(0) gives the first word, and every other index (1, 2 or -1) gives the second.
TEST(SettingText, AnItemIndexTheControlsDoNotOfferIsWrittenAsTheSecondItem)
{
    const SettingField& rotation = FieldOf(&FigureSettings::g3Rotation);
    EXPECT_EQ(rotation.word(0), "anticlock");
    for (const std::int32_t index : {1, 2, -1})
        EXPECT_EQ(rotation.word(index), "clock") << index;
}

} // namespace
} // namespace gyr::cli
