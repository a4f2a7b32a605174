// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Form1Fixture.h"

#include <gtest/gtest.h>

namespace gyr {
namespace {

// One row of the seven settings and the name they must give: S, then G1, G2 and G3 each padded to
// three digits, an underscore, the hole padded to two, then the G2 placement, G3 placement and G3
// rotation indices. For example, 140, 28, 86, 9, 1, 0, 0 gives S140028086_09100.bmp.
struct FormNameCase {
    std::int32_t g1, g2, g3, hole, g2Placement, g3Placement, g3Rotation;
    const char* expected;
};

TEST(FormPictureFileName, ReadsTheSevenSettingsFromTheControls)
{
    test::Form1Window window;
    TForm1& f = window.form();
    // The starting values read back this way are G1 110, G2 38, G3 20, hole 10, G2 placement 1, G3
    // placement 0 and G3 rotation 0.
    EXPECT_EQ(f.PictureFileName(), "S110038020_10000.bmp") << "initial values";

    const FormNameCase cases[] = {
        {140, 28, 86, 9, 1, 0, 0, "S140028086_09100.bmp"},
        {112, 65, 28, 10, 0, 1, 1, "S112065028_10011.bmp"},
        {10, 144, 99, 0, 1, 1, 1, "S010144099_00111.bmp"},
    };
    // Each case sets all seven controls, so no value carries over from the case before.
    for (const auto& c : cases) {
        f.SpinEdit1->SetValue(c.g1);
        f.SpinEdit2->SetValue(c.g2);
        f.SpinEdit5->SetValue(c.g3);
        f.SpinEdit3->SetValue(c.hole);
        f.RadioGroup4->SetItemIndex(c.g2Placement);
        f.RadioGroup5->SetItemIndex(c.g3Placement);
        f.RadioGroup3->SetItemIndex(c.g3Rotation);
        EXPECT_EQ(f.PictureFileName(), c.expected);
    }
}

TEST(FormPictureFileName, OtherSettingsLeaveTheNameAsItIs)
{
    test::Form1Window window;
    TForm1& f = window.form();
    // Slow factor, colour position, colour angle, the other two choice groups and the hole maximum
    // are all changed, yet none of them is part of the name.
    f.SpinEdit4->SetValue(50);
    f.SpinEdit6->SetValue(12);
    f.RadioGroup6->SetItemIndex(3);
    f.RadioGroup1->SetItemIndex(1);
    f.RadioGroup2->SetItemIndex(3);
    f.SpinEdit3->SetMaxValue(30);
    EXPECT_EQ(f.PictureFileName(), "S110038020_10000.bmp");
}

TEST(FormPictureFileName, TypedTextIsReadAsTheSettingsReadersReadIt)
{
    test::Form1Window window;
    TForm1& f = window.form();
    f.SpinEdit3->SetText("abc"); // no integer: the minimum, 0
    f.SpinEdit1->SetText("7");   // unconfirmed: read as typed
    const std::string name = f.PictureFileName();
    // "S" plus G1 padded to three digits: 7 becomes 007.
    EXPECT_EQ(name.substr(0, 4), "S007");
    // Offset 10 comes after "S" and nine gear digits: the underscore, then the hole's two digits,
    // here the minimum 0 as 00.
    EXPECT_EQ(name.substr(10, 3), "_00");
}

} // namespace
} // namespace gyr
