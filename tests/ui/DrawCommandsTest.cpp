// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErrorDisplay.h"
#include "render/WheelColor.h"
#include "support/Form1Fixture.h"

#include "support/ModalBoxes.h"

#include <QGuiApplication>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace gyr::test {
namespace {

using DrawCommands = Form1Test;

// Default settings with only the two gears and the cycle count changed, for the swap and typing
// cases.
FigureSettings Gears(std::int32_t g2, std::int32_t g3, std::int32_t cycle)
{
    FigureSettings s;
    s.g2 = g2, s.g3 = g3, s.cycleCount = cycle;
    return s;
}

TEST_F(DrawCommands, DrawPaintsTheDefaultFigureOnBlackAroundThePanels)
{
    alt(Qt::Key_D);
    // Compared with a fresh drawing of the same settings that leaves out the visible panels; 0
    // means every pixel matches.
    EXPECT_EQ(differingPixels(expectedDrawing(FigureSettings{}, 0)), 0);

    const PixelBuffer& picture = form->Backing();
    // The first segments, from point 0 (430, 226) down to point 3 (428, 238),
    // each in its band's colour.
    EXPECT_EQ(picture.at(430, 228), WheelColor(1));
    EXPECT_EQ(picture.at(430, 229), WheelColor(1));
    EXPECT_EQ(picture.at(429, 235), WheelColor(3));
    // (527, 452) is the last pixel to the left of Panel1, which starts at x 528 in the 632 by 453
    // client area.
    EXPECT_EQ(picture.at(5, 5), kBlack);
    EXPECT_EQ(picture.at(527, 452), kBlack);
    // Panel1's area is untouched.
    for (const QPoint p : {QPoint(528, 0), QPoint(580, 226), QPoint(631, 452)})
        EXPECT_EQ(picture.at(p.x(), p.y()), form->WindowSurface().faceColour());
    // No override cursor remains once the draw is over.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(DrawCommands, WhiteBackgroundAndTheSecondPanelAreHonoured)
{
    // Shows Panel4 first, so its groups can be clicked and its area is kept out of the drawing.
    QTest::mouseClick(form->Panel3, Qt::LeftButton);
    QTest::mouseClick(form->RadioGroup1->Button(1), Qt::LeftButton);
    QTest::mouseClick(form->RadioGroup3->Button(1), Qt::LeftButton);
    // Item 3 of this group reads 6, so the expected colour angle is 6.
    QTest::mouseClick(form->RadioGroup6->Button(3), Qt::LeftButton);
    form->SpinEdit6->SetValue(7);
    form->SpinEdit3->SetValue(6);
    alt(Qt::Key_D);
    FigureSettings s;
    s.g3Rotation = 1, s.colourAngle = 6, s.colourPosition = 7, s.hole = 6;
    EXPECT_EQ(differingPixels(expectedDrawing(s, 1)), 0);
    EXPECT_EQ(form->Backing().at(5, 5), kWhite);
    // Panel4 spans x 416 to 527, so this point lies under it and keeps the face colour.
    EXPECT_EQ(form->Backing().at(420, 200), form->WindowSurface().faceColour());  // under Panel4
}

TEST_F(DrawCommands, TheHoleMaxIsTheMaximumOfThePenHoleField)
{
    // The figure takes holeMax from the pen hole field's maximum, not from its value.
    form->SpinEdit3->SetMaxValue(20);
    alt(Qt::Key_D);
    FigureSettings s;
    s.holeMax = 20;
    EXPECT_EQ(differingPixels(expectedDrawing(s, 0)), 0);
}

TEST_F(DrawCommands, TheFigureFollowsTheClientSize)
{
    // Resized before the draw, so the backing and the expected drawing both take the new client
    // size.
    form->resize(900, 640);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    ASSERT_EQ(form->Backing().width(), 900);
    ASSERT_EQ(form->Backing().height(), 640);
    EXPECT_EQ(differingPixels(expectedDrawing(FigureSettings{}, 0)), 0);
}

TEST_F(DrawCommands, SwapExchangesTheGearsKeepsTheCountAndDraws)
{
    std::vector<std::string> changed;
    // Each handler records its field and then calls the form's own change handler, so the order of
    // change events is captured and the behaviour is unchanged.
    form->SpinEdit2->OnChange = [&](QObject* s) { changed.push_back("G2"), form->SpinEdit2Change(s); };
    form->SpinEdit5->OnChange = [&](QObject* s) { changed.push_back("G3"), form->SpinEdit5Change(s); };
    alt(Qt::Key_G);
    // The initial G2 38 and G3 20 trade places. With G1 at 110 the count stays lcm(20 / 10, 38 /
    // 2) = 38.
    EXPECT_EQ(form->SpinEdit2->Text(), "20");
    EXPECT_EQ(form->SpinEdit5->Text(), "38");
    EXPECT_EQ(form->Panel2->Caption(), "38");
    EXPECT_EQ(changed, (std::vector<std::string>{"G2", "G3"}));
    EXPECT_EQ(differingPixels(expectedDrawing(Gears(20, 38, 38), 0)), 0);
    // The swap leaves the focus where it was.
    EXPECT_TRUE(form->SpinEdit1->hasFocus());

    changed.clear();
    // G3 is set equal to G2, so the swap below changes neither field and fires no change event.
    // The SetValue already made the count lcm(2, 2) = 2.
    form->SpinEdit5->SetValue(20);
    changed.clear();
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(form->Panel2->Caption(), "2");
    EXPECT_EQ(differingPixels(expectedDrawing(Gears(20, 20, 2), 0)), 0);
}

TEST_F(DrawCommands, SwapClampsAnUnconfirmedGear)
{
    // 200 is above the maximum 144. The swap clamps the typed text before moving it to G2, and the
    // focus stays in G3.
    typeOver(form->SpinEdit5, "200");
    alt(Qt::Key_G);
    EXPECT_EQ(form->SpinEdit2->Text(), "144");
    EXPECT_EQ(form->SpinEdit5->Text(), "38");
    EXPECT_TRUE(form->SpinEdit5->hasFocus());
}

// G2 is written first while G3 still reads 0: the count fails once, and the
// swap carries on with G3 and the draw.
TEST_F(DrawCommands, SwapWithAZeroGearShowsTheErrorOnceAndStillDraws)
{
    typeOver(form->SpinEdit5, "0");
    ModalBoxes boxes;
    alt(Qt::Key_G);
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].text, QString::fromUtf8("ゼロによる除算."));
    EXPECT_EQ(boxes.seen()[0].title.toStdString(), ApplicationTitle());
    // G2 ends at its minimum 10 and G3 at the old G2 value 38, which gives lcm(10 / 10, 38 / 2) =
    // 19.
    EXPECT_EQ(form->SpinEdit2->Value(), 10);
    EXPECT_EQ(form->SpinEdit5->Value(), 38);
    EXPECT_EQ(form->Panel2->Caption(), "19");
    EXPECT_EQ(differingPixels(expectedDrawing(Gears(10, 38, 19), 0)), 0);
}

TEST_F(DrawCommands, AltDDrawsWithUnconfirmedTextAndAClickConfirmsItFirst)
{
    // Typed text is not yet confirmed. The caption shows the count for G2 reading 5, which is
    // lcm(5 / 5, 20 / 10) = 2.
    typeOver(form->SpinEdit2, "5");
    EXPECT_EQ(form->Panel2->Caption(), "2");
    alt(Qt::Key_D);
    // Alt+D leaves the text and the focus as they were, and draws with G2 at 5.
    EXPECT_EQ(form->SpinEdit2->Text(), "5");
    EXPECT_TRUE(form->SpinEdit2->hasFocus());
    EXPECT_EQ(differingPixels(expectedDrawing(Gears(5, 20, 2), 0)), 0);

    // The click takes the focus to the button, so the field is confirmed and clamped to 10 before
    // the draw.
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(form->SpinEdit2->Text(), "10");
    EXPECT_EQ(form->Panel2->Caption(), "2");
    EXPECT_EQ(differingPixels(expectedDrawing(Gears(10, 20, 2), 0)), 0);
}

// An error in the figure ends the draw after the window was cleared; the box
// names it and the busy cursor is gone.
TEST_F(DrawCommands, AFailingDrawLeavesTheClearedWindowAndShowsTheError)
{
    // A caption that is not an integer makes the cycle count unreadable when the figure is drawn.
    form->Panel2->SetCaption("x");
    form->RadioGroup1->SetItemIndex(1);
    ModalBoxes boxes;
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].text, QString::fromUtf8("'x' は整数ではありません."));
    // The pixel that holds the first segment in a default draw shows only the cleared white
    // background.
    EXPECT_EQ(form->Backing().at(430, 228), kWhite);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace gyr::test
