// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/FigureControls.h"
#include "render/FigureSettings.h"

#include <gtest/gtest.h>

#include <string_view>

namespace gyr {
namespace {

using Getter = std::int32_t (FigureControls::*)() const;

struct KeyCase {
    std::string_view key;
    Getter getter;  // the getter of the same name
};

// A key tied to another field than its name says, or a getter of the plain
// values reading another field, would hand one setting's value to another.
TEST(SettingFields, EachKeyReachesTheGetterOfItsName)
{
    const KeyCase cases[] = {
        {"g1", &FigureControls::g1},
        {"g2", &FigureControls::g2},
        {"g3", &FigureControls::g3},
        {"g2_placement", &FigureControls::g2Placement},
        {"g3_placement", &FigureControls::g3Placement},
        {"g3_rotation", &FigureControls::g3Rotation},
        {"hole", &FigureControls::hole},
        {"hole_max", &FigureControls::holeMax},
        {"colour_position", &FigureControls::colourPosition},
        {"colour_angle", &FigureControls::colourAngle},
        {"slow", &FigureControls::slow},
        {"cycle_count", &FigureControls::cycleCount},
    };
    ASSERT_EQ(std::size(cases), kSettingFields.size());
    for (std::size_t i = 0; i < kSettingFields.size(); ++i) {
        const SettingField& field = kSettingFields[i];
        const KeyCase& c = cases[i];
        ASSERT_EQ(field.key, c.key) << "the keys in the order --info writes them";
        FigureSettings values;
        values.*field.member = 1000;
        const SettingsControls controls(values);
        for (const KeyCase& other : cases)
            EXPECT_EQ((controls.*other.getter)() == 1000, other.key == c.key) << c.key << " read as " << other.key;
    }
}

} // namespace
} // namespace gyr
