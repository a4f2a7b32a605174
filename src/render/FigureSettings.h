// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings of one figure as plain values, and the one list of them that
// the command line's options and the keys of --info (and of settings files)
// go by. Each setting has one name everywhere: the field here, the key in
// kSettingFields ("hole_max"), the option ("--hole-max") and the getter of
// FigureControls (holeMax()).
//
// A new setting: add its field here; the static_assert below then fails
// until it has its entry in kSettingFields, and the option table
// (cli/Options.cpp) fails to compile until it has its option. The engine
// reads it through a new getter of FigureControls, which the window
// (ui/FormControls) and SettingsControls must then implement.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace gyr {

// The colour angles the settings offer, in the order of their items.
inline constexpr std::array<std::int32_t, 6> kColourAngles = {1, 2, 3, 6, 9, 18};

// The hole maxes the settings offer.
inline constexpr std::array<std::int32_t, 3> kHoleMaxes = {10, 20, 30};

// Every value is kept as the controls give it, also outside their ranges:
// the drawing handles whatever a control can be typed to hold. The defaults
// are the window's initial values.
struct FigureSettings {
    std::int32_t g1 = 110;            // teeth of the fixed gear G1
    std::int32_t g2 = 38;             // teeth of G2, which rolls on G1
    std::int32_t g3 = 20;             // teeth of G3, which rolls on G2 and holds the pen
    std::int32_t g2Placement = 0;     // item index: 0 G2 rolls inside G1, 1 outside
    std::int32_t g3Placement = 0;     // item index: 0 G3 rolls inside G2, 1 outside
    std::int32_t g3Rotation = 0;      // item index: 0 anti-clock, 1 clock
    std::int32_t hole = 10;           // pen hole: the pen's distance from G3's centre in holeMax parts of its radius
    std::int32_t holeMax = 10;        // the divisor of the pen hole (the pen hole control's maximum)
    std::int32_t colourPosition = 0;  // shift of the colour bands along the colour wheel, 0..19
    std::int32_t colourAngle = 1;     // degrees of the first arm per colour band
    std::int32_t slow = 1;            // steps per degree of the first arm
    std::int32_t cycleCount = 38;     // turns of the first arm drawn: the window shows CycleCountOf the gears

    bool operator==(const FigureSettings&) const = default;
};

// How a setting's value is written on the command line and in files.
enum class SettingKind : std::uint8_t {
    Number,        // a decimal number: least..most, or one of `only`
    Item,          // an item index, written as the word of item 0 or 1
    FollowsGears,  // never given: CycleCountOf the gears
};

struct SettingField {
    std::string_view key;                   // "hole_max"; the option is "--hole-max"
    std::int32_t FigureSettings::*member;
    SettingKind kind = SettingKind::Number;
    std::int32_t least = 0, most = 0;       // a number's range
    std::span<const std::int32_t> only;     // or the only numbers allowed
    std::array<std::string_view, 2> words;  // an item's words for 0 and 1

    // The word of an item index; an index the controls do not offer is
    // written as item 1's word.
    std::string_view word(std::int32_t index) const { return words[index == 0 ? 0 : 1]; }
};

// The settings in the order --info writes them.
inline constexpr std::array<SettingField, 12> kSettingFields = {{
    {"g1", &FigureSettings::g1, SettingKind::Number, 10, 144, {}, {}},
    {"g2", &FigureSettings::g2, SettingKind::Number, 10, 144, {}, {}},
    {"g3", &FigureSettings::g3, SettingKind::Number, 10, 144, {}, {}},
    {"g2_placement", &FigureSettings::g2Placement, SettingKind::Item, 0, 1, {}, {"in", "out"}},
    {"g3_placement", &FigureSettings::g3Placement, SettingKind::Item, 0, 1, {}, {"in", "out"}},
    {"g3_rotation", &FigureSettings::g3Rotation, SettingKind::Item, 0, 1, {}, {"anticlock", "clock"}},
    // At most the hole max, which is checked once both are known.
    {"hole", &FigureSettings::hole, SettingKind::Number, 0, 2147483647, {}, {}},
    {"hole_max", &FigureSettings::holeMax, SettingKind::Number, 0, 0, kHoleMaxes, {}},
    {"colour_position", &FigureSettings::colourPosition, SettingKind::Number, 0, 19, {}, {}},
    {"colour_angle", &FigureSettings::colourAngle, SettingKind::Number, 0, 0, kColourAngles, {}},
    {"slow", &FigureSettings::slow, SettingKind::Number, 1, 100, {}, {}},
    {"cycle_count", &FigureSettings::cycleCount, SettingKind::FollowsGears, 0, 0, {}, {}},
}};

// The place of a setting in kSettingFields (every field has one).
constexpr std::size_t SettingIndex(std::int32_t FigureSettings::*member)
{
    std::size_t i = 0;
    while (i + 1 < kSettingFields.size() && kSettingFields[i].member != member)
        ++i;
    return i;
}

namespace detail {
consteval bool EverySettingListedOnce()
{
    for (std::size_t i = 0; i < kSettingFields.size(); ++i)
        for (std::size_t j = i + 1; j < kSettingFields.size(); ++j)
            if (kSettingFields[i].member == kSettingFields[j].member || kSettingFields[i].key == kSettingFields[j].key)
                return false;
    return sizeof(FigureSettings) == kSettingFields.size() * sizeof(std::int32_t);
}
} // namespace detail

static_assert(detail::EverySettingListedOnce(), "every field of FigureSettings has one entry in kSettingFields");

} // namespace gyr
