// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Form1Fixture.h"
#include "system/IntText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gyr::test {
namespace {

using CycleCountTyping = Form1Test;

// The count after each typed character.
std::vector<std::string> CountsWhileTyping(TForm1& form, TSpinEdit* field, const char* text)
{
    std::vector<std::string> counts;
    // Focus by Tab and select all, so the first key replaces the field's text instead of adding to
    // it.
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    for (const char* c = text; *c != '\0'; ++c) {
        QTest::keyClick(field, *c);
        // Read after each key: the count is recomputed on every change, not only when the field is
        // left.
        counts.push_back(form.Panel2->Caption());
    }
    return counts;
}

TEST_F(CycleCountTyping, FollowsEveryTypedCharacter)
{
    // Every expected count here equals lcm(G2 / gcd(G1, G2), G3 / gcd(G1, G3)); typed 1 and 11
    // both give lcm(38, 20) = 380. The second line leaves G2 at 52, so G3 typed as 7 gives lcm(26,
    // 7) = 182.
    EXPECT_EQ(CountsWhileTyping(*form, form->SpinEdit1, "110"), (std::vector<std::string>{"380", "380", "38"}));
    EXPECT_EQ(CountsWhileTyping(*form, form->SpinEdit2, "52"), (std::vector<std::string>{"2", "26"}));
    EXPECT_EQ(CountsWhileTyping(*form, form->SpinEdit5, "74"), (std::vector<std::string>{"182", "962"}));
}

TEST_F(CycleCountTyping, AGearReadingZeroKeepsTheCountUntilTheFieldIsLeft)
{
    // While G2 reads 0 the count stays 38. On leaving, the field clamps to its minimum 10, and the
    // count becomes lcm(10 / 10, 20 / 10) = 2.
    EXPECT_EQ(CountsWhileTyping(*form, form->SpinEdit2, "0"), (std::vector<std::string>{"38"}));
    QTest::keyClick(form->SpinEdit2, Qt::Key_Tab);
    EXPECT_EQ(form->SpinEdit2->Text(), "10");
    EXPECT_EQ(form->Panel2->Caption(), "2");

    EXPECT_EQ(CountsWhileTyping(*form, form->SpinEdit1, "-"), (std::vector<std::string>{"2"}));
    QTest::keyClick(form->SpinEdit1, Qt::Key_Tab);
    EXPECT_EQ(form->SpinEdit1->Text(), "-");  // no number: reads 10, needs no clamping
    EXPECT_EQ(form->Panel2->Caption(), "2");
}

TEST_F(CycleCountTyping, AnEmptyGearReadsAsItsMinimum)
{
    form->SpinEdit1->setFocus(Qt::TabFocusReason);
    form->SpinEdit1->selectAll();
    QTest::keyClick(form->SpinEdit1, Qt::Key_Backspace);
    EXPECT_EQ(form->SpinEdit1->Text(), "");
    EXPECT_EQ(form->Panel2->Caption(), "38");  // G1 reads 10: 38 / gcd(10, 38) = 19, 20 / 10 = 2
}

TEST_F(CycleCountTyping, WrittenGearsRecomputeTheCount)
{
    const struct {
        std::int32_t g1, g2, g3;
        const char* cycle;
    } cases[] = {{10, 10, 10, "1"}, {144, 18, 74, "37"}, {96, 40, 30, "5"}, {17, 143, 144, "20592"}};
    for (const auto& c : cases) {
        form->SpinEdit1->SetValue(c.g1);
        form->SpinEdit2->SetValue(c.g2);
        form->SpinEdit5->SetValue(c.g3);
        EXPECT_EQ(form->Panel2->Caption(), c.cycle) << c.g1 << ' ' << c.g2 << ' ' << c.g3;
    }
}

TEST_F(CycleCountTyping, HugeTypedGearsShowSomeCountWithoutFault)
{
    // SetText bypasses the 10 to 144 range; the test requires only that the caption still parses
    // as an integer.
    form->SpinEdit2->SetText("2147483647");
    form->SpinEdit5->SetText("2147483646");
    EXPECT_NO_THROW(StrToInt(form->Panel2->Caption()));
}

} // namespace
} // namespace gyr::test
