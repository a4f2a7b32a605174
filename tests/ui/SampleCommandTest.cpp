// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/CycleCount.h"
#include "samples/SampleTable.h"
#include "support/Form1Fixture.h"

#include "support/ModalBoxes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace gyr::test {
namespace {

// Each test starts with the sample box shown, because loading a sample reads its number field and
// its button.
class SampleCommand : public Form1Test {
protected:
    void SetUp() override
    {
        // Runs the base setup first, because the form it sets up must exist before the click.
        Form1Test::SetUp();
        QTest::mouseClick(form->Panel3, Qt::LeftButton);  // "Else" shows the sample box
        ASSERT_TRUE(form->Panel4->Visible());
    }

    void load(const std::string& sampleText)
    {
        // Typed without confirming, so this checks that the load command reads the number as
        // typed.
        form->SpinEdit8->SetText(sampleText);
        QTest::mouseClick(form->Button9, Qt::LeftButton);
    }

    // The settings as the controls hold them now.
    FigureSettings current() const
    {
        FigureSettings s;
        s.slow = form->SpinEdit4->Value();
        s.g1 = form->SpinEdit1->Value();
        s.g2 = form->SpinEdit2->Value();
        s.g3 = form->SpinEdit5->Value();
        // The cycle count is read from the panel's caption text, and the colour angle from the
        // selected item's text, such as "18", not its index.
        s.cycleCount = std::stoi(form->Panel2->Caption());
        s.g2Placement = form->RadioGroup4->ItemIndex();
        s.g3Placement = form->RadioGroup5->ItemIndex();
        s.g3Rotation = form->RadioGroup3->ItemIndex();
        s.hole = form->SpinEdit3->Value();
        s.holeMax = form->SpinEdit3->MaxValue();
        s.colourAngle = std::stoi(form->RadioGroup6->ItemText());
        s.colourPosition = form->SpinEdit6->Value();
        return s;
    }

    void expectRowLoaded(const SampleRow& row, int n)
    {
        // Item text for each colour angle index, so a row with index 5 must show "18".
        static constexpr std::array<const char*, 6> kAngles = {"1", "2", "3", "6", "9", "18"};
        EXPECT_EQ(form->SpinEdit1->Text(), std::to_string(row.g1)) << "sample " << n;
        EXPECT_EQ(form->SpinEdit2->Text(), std::to_string(row.g2)) << "sample " << n;
        EXPECT_EQ(form->SpinEdit5->Text(), std::to_string(row.g3)) << "sample " << n;
        EXPECT_EQ(form->SpinEdit3->Value(), row.hole) << "sample " << n;
        EXPECT_EQ(form->SpinEdit6->Value(), row.colourPosition) << "sample " << n;
        EXPECT_EQ(form->RadioGroup6->ItemText(), kAngles[static_cast<std::size_t>(row.colourAngleIndex)]);
        EXPECT_EQ(form->RadioGroup4->ItemIndex(), row.g2Placement) << "sample " << n;
        EXPECT_EQ(form->RadioGroup5->ItemIndex(), row.g3Placement) << "sample " << n;
        EXPECT_EQ(form->RadioGroup3->ItemIndex(), row.g3Rotation) << "sample " << n;
        // The caption is checked against the count worked out from the row's three gears, not
        // against a stored number.
        EXPECT_EQ(form->Panel2->Caption(), std::to_string(CycleCountOf(row.g1, row.g2, row.g3))) << "sample " << n;
    }
};

TEST_F(SampleCommand, EverySampleLoadsIntoTheControlsAndShowsItsCycleCount)
{
    // Covers every row of the table, from 0 to kSampleCount - 1.
    for (int n = 0; n < kSampleCount; ++n) {
        load(std::to_string(n));
        expectRowLoaded(SampleTable()[static_cast<std::size_t>(n)], n);
    }
}

TEST_F(SampleCommand, SampleZeroFromTheStartIsDrawnOnTheChosenBackground)
{
    load("0");
    // Sample 0 has cycle count 15, and the typed number stays as it was typed.
    EXPECT_EQ(form->Panel2->Caption(), "15");
    EXPECT_EQ(form->SpinEdit8->Text(), "0");
    EXPECT_EQ(differingPixels(expectedDrawing(current(), 0)), 0);
}

TEST_F(SampleCommand, NumbersWithoutARowChangeNothingButRedraw)
{
    // -1 is below the first row, and 31 and 1000 are past the last. G1, G2, the cycle count 38 and
    // the colour angle all keep their starting values.
    for (const char* text : {"-1", "31", "1000"}) {
        // A marked pixel that a redraw paints over. Seeing the background again proves the window
        // was drawn anew.
        form->Backing().set(5, 5, 0x123456);
        load(text);
        EXPECT_EQ(form->SpinEdit1->Text(), "110") << text;
        EXPECT_EQ(form->SpinEdit2->Text(), "38") << text;
        EXPECT_EQ(form->Panel2->Caption(), "38") << text;
        EXPECT_EQ(form->RadioGroup6->ItemIndex(), 0) << text;
        EXPECT_EQ(form->Backing().at(5, 5), kBlack) << text << ": the window was not redrawn";
    }
}

TEST_F(SampleCommand, ASampleNumberThatIsNoIntegerLoadsSampleZero)
{
    // Empty text, a bare sign, a trailing point, and a number too large for an int are all read as
    // no integer. Each of them gives sample 0, with G1 126 and cycle count 15.
    for (const char* text : {"", "-", "3.", "99999999999"}) {
        // G1 is put back to 110 on every pass, so each pass must load sample 0 again to show 126.
        form->SpinEdit1->SetValue(110);
        load(text);
        EXPECT_EQ(form->SpinEdit1->Text(), "126") << '"' << text << '"';
        EXPECT_EQ(form->Panel2->Caption(), "15") << '"' << text << '"';
    }
}

TEST_F(SampleCommand, LoadingTheSameSampleTwiceFiresNoChangeHandlerTheSecondTime)
{
    int changes = 0;
    for (TSpinEdit* gear : {form->SpinEdit1, form->SpinEdit2, form->SpinEdit5}) {
        // Wraps each gear's handler and still calls the previous one, so the window reacts as
        // usual while the calls are counted.
        gear->OnChange = [previous = gear->OnChange, &changes](QObject* sender) {
            ++changes;
            previous(sender);
        };
    }
    load("7");
    // The first load changes all three gears once each. Loading the same row again sets equal
    // values and fires nothing.
    EXPECT_EQ(changes, 3);
    load("7");
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(form->Panel2->Caption(), "85");
}

TEST_F(SampleCommand, AltTWithAZeroTypedInG2ShowsTheErrorOnceThenLoadsAndDraws)
{
    form->SpinEdit8->SetText("0");
    // A typed, unconfirmed 0 in G2 makes the command's first step fail with a division by zero.
    typeOver(form->SpinEdit2, "0");
    ModalBoxes boxes;
    alt(Qt::Key_T);
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].text, QString::fromUtf8("ゼロによる除算."));
    // After the error, focus stays on the G2 field, and the sample still loads and draws.
    EXPECT_EQ(form->focusWidget(), form->SpinEdit2);
    expectRowLoaded(SampleTable()[0], 0);
    EXPECT_EQ(form->Panel2->Caption(), "15");
    EXPECT_EQ(differingPixels(expectedDrawing(current(), 0)), 0);
}

TEST_F(SampleCommand, KeepsTheSettingsASampleDoesNotHold)
{
    form->SpinEdit4->SetValue(50);
    form->RadioGroup1->SetItemIndex(1);
    form->RadioGroup2->SetItemIndex(3);
    form->SpinEdit3->SetMaxValue(30);
    load("0");
    EXPECT_EQ(form->SpinEdit4->Value(), 50);
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(form->RadioGroup2->ItemIndex(), 3);
    EXPECT_EQ(form->SpinEdit3->MaxValue(), 30);
    // The hole comes from the sample, 10, and fits under the kept maximum of 30.
    EXPECT_EQ(form->SpinEdit3->Value(), 10);
    // Drawn on white with slow factor 50 and the pen at 10/30 of G3's radius.
    EXPECT_EQ(differingPixels(expectedDrawing(current(), 1)), 0);
    EXPECT_EQ(form->Backing().at(5, 5), kWhite);
}

} // namespace
} // namespace gyr::test
