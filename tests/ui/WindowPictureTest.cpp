// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Form1Fixture.h"

#include <gtest/gtest.h>

namespace gyr::test {
namespace {

class WindowPicture : public Form1Test {
protected:
    void drawDefault()
    {
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        drawn = form->Backing();
        ASSERT_NE(drawn.at(430, 228), kBlack);
    }

    Colour face() const { return form->WindowSurface().faceColour(); }

    // Whether every pixel of the area is the face colour, or every pixel of
    // it is as it was drawn.
    bool allFace(QRect area) const { return allMatch(area, [&](int, int) { return face(); }); }
    bool asDrawn(QRect area) const { return allMatch(area, [&](int x, int y) { return drawn.at(x, y); }); }

    template <class Expected>
    bool allMatch(QRect area, Expected expected) const
    {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (form->Backing().at(x, y) != expected(x, y))
                    return false;
        return true;
    }

    PixelBuffer drawn;
};

TEST_F(WindowPicture, HidingThePanelAfterADrawLeavesAStripOfFaceColour)
{
    drawDefault();
    QTest::mouseClick(form->Panel3, Qt::LeftButton);
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    ASSERT_FALSE(form->Panel4->isVisible());
    EXPECT_TRUE(allFace({416, 0, 112, 453}));
    EXPECT_FALSE(allFace({415, 0, 1, 453}));
    EXPECT_TRUE(asDrawn({0, 0, 416, 453}));
}

TEST_F(WindowPicture, TheSeriesPanelLeavesItsAreaInFaceColourWhenHidden)
{
    form->SpinEdit1->SetValue(144);  // a figure that reaches the top left corner
    form->SpinEdit2->SetValue(144);
    form->RadioGroup4->SetItemIndex(1);
    drawDefault();
    ASSERT_FALSE(allFace({0, 0, 105, 81}));
    form->Panel8->show();
    form->Panel8->hide();
    EXPECT_TRUE(allFace({0, 0, 105, 81}));
    EXPECT_TRUE(asDrawn({105, 0, 400, 453}));
}

TEST_F(WindowPicture, ResizingKeepsTheFigureAndExposesFaceColour)
{
    drawDefault();
    form->resize(900, 600);
    ASSERT_EQ(form->Backing().width(), 900);
    ASSERT_EQ(form->Backing().height(), 600);
    EXPECT_TRUE(asDrawn({0, 0, 528, 453}));
    EXPECT_TRUE(allFace({528, 0, 900 - 528 - 104, 600}));  // where Panel1 stood, and new area
    EXPECT_TRUE(allFace({0, 453, 900, 147}));

    // Shrunk, the main panel stands over the figure from x 296; grown
    // again, it leaves that area in face colour.
    form->resize(400, 300);
    form->resize(632, 453);
    EXPECT_TRUE(asDrawn({0, 0, 296, 300}));
    EXPECT_TRUE(allFace({296, 0, 232, 453}));
    EXPECT_TRUE(allFace({0, 300, 528, 153}));
}

TEST_F(WindowPicture, PaintingShowsThePictureAlsoAfterMinimising)
{
    drawDefault();
    const auto shown = [&](int x, int y) { return form->grab(QRect(x, y, 1, 1)).toImage().pixel(0, 0) & 0xFFFFFFu; };
    EXPECT_EQ(shown(430, 228), drawn.at(430, 228));
    EXPECT_EQ(shown(5, 5), kBlack);

    form->showMinimized();
    QTest::qWait(20);
    form->showNormal();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_TRUE(asDrawn({0, 0, 528, 453}));
    EXPECT_EQ(shown(430, 228), drawn.at(430, 228));
}

} // namespace
} // namespace gyr::test
