// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/PixelBuffer.h"
#include "text/FontSubstitution.h"
#include "ui/Unit1.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Ink of white text: a grey brighter than half.
bool IsWhiteInk(gyr::Colour c)
{
    const gyr::Colour b = c & 0xFF;
    return b >= 0x80 && (c >> 16) == b && ((c >> 8) & 0xFF) == b;
}

class WindowLegend : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gyr::RegisterFontSubstitutions(); }

    void SetUp() override
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // White ink in the rows of the legend's title, 225 to 238, for x in [from, to).
    int TitleInk(int from, int to)
    {
        int ink = 0;
        for (int y = 225; y < 239; ++y)
            for (int x = from; x < to; ++x)
                ink += IsWhiteInk(form.Backing().at(x, y));
        return ink;
    }

    // Nothing of the drawing from x to the right edge: the panels' area
    // keeps the face colour.
    void ExpectUnpaintedFrom(int from, gyr::Colour face)
    {
        for (int y = 0; y < form.height(); ++y)
            for (int x = from; x < form.width(); ++x)
                ASSERT_EQ(form.Backing().at(x, y), face) << x << ',' << y;
    }

    TForm1 form;
};

TEST_F(WindowLegend, DrawWritesTheLegendUpToTheMainPanel)
{
    const gyr::Colour face = form.Backing().at(form.Panel1->x() + 2, 300);
    QTest::mouseClick(form.Button1, Qt::LeftButton);

    EXPECT_GT(TitleInk(447, form.Panel1->x()), 20);
    ExpectUnpaintedFrom(form.Panel1->x(), face);

    // The legend starts from the series panel's font.
    const gyr::FontSpec& font = form.Canvas().font();
    EXPECT_EQ(font.face, "Times New Roman");
    EXPECT_EQ(font.charset, 128);
    EXPECT_EQ(font.height, 10);
    EXPECT_EQ(font.colour, gyr::kWhite);
}

TEST_F(WindowLegend, TheSecondPanelHidesTheBlock)
{
    const gyr::Colour face = form.Backing().at(form.Panel1->x() + 2, 300);
    QTest::mouseClick(form.Panel3, Qt::LeftButton);
    ASSERT_TRUE(form.Panel4->isVisible());
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    // The block begins at x 447, which lies beneath the second panel.
    ASSERT_LE(form.Panel4->x(), 447);
    ExpectUnpaintedFrom(form.Panel4->x(), face);
}

} // namespace
