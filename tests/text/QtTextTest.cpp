// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/DrawFigure.h"
#include "surface/PixelBuffer.h"
#include "text/FontSubstitution.h"
#include "text/QtTextRenderer.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace gyr {
namespace {

// A colour that neither text nor cells use, so painted pixels stand out.
constexpr Colour kUntouched = 0x336699;

bool IsGrey(Colour c)
{
    return (c >> 16) == ((c >> 8) & 0xFF) && (c >> 16) == (c & 0xFF);
}

// A pixel of a character: a grey nearer the text colour than the cell's.
bool IsInk(Colour c, Colour text)
{
    return IsGrey(c) && ((c & 0xFF) >= 0x80) == (text == kWhite);
}

class QtText : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterFontSubstitutions(); }

    static FontSpec Legend(int height, Colour colour) { return {"Times New Roman", 128, height, colour}; }
};

TEST_F(QtText, TheLegendFaceIsDrawnWithItsMetricTwin)
{
    const QImage device(1, 1, QImage::Format_RGB32);
    EXPECT_EQ(QFontInfo(CellFontFor(Legend(14, kWhite), &device).font).family(), QStringLiteral("Liberation Serif"));
}

TEST_F(QtText, TheCellIsExactlyTheAskedHeightWithItsTopLeftAtThePoint)
{
    // Whole-pixel em sizes of the face never give cells of 13, 18 or 23.
    for (const int height : {4, 10, 11, 13, 14, 18, 22, 23, 29, 40, 141}) {
        PixelBuffer buffer(900, 200, kUntouched);
        PixelSurface surface(buffer, MakeQtTextRenderer());
        surface.setBrushColour(kBlack);
        surface.setFont(Legend(height, kWhite));
        // The line starts with blanks, so its first column is all cell.
        surface.textOut(20, 30, "  Cycle : 38");
        for (int y = 0; y < buffer.height(); ++y) {
            const bool inCell = y >= 30 && y < 30 + height;
            ASSERT_EQ(buffer.at(20, y), inCell ? kBlack : kUntouched) << "height " << height << " row " << y;
        }
        EXPECT_EQ(buffer.at(19, 30), kUntouched) << height;
    }
}

TEST_F(QtText, CellsTakeTheBrushAndCharactersTheFontColour)
{
    const struct {
        Colour brush, text;
    } cases[] = {{kBlack, kWhite}, {kWhite, kBlack}};
    for (const auto& c : cases) {
        PixelBuffer buffer(300, 60, kUntouched);
        PixelSurface surface(buffer, MakeQtTextRenderer());
        surface.setBrushColour(c.brush);
        surface.setFont(Legend(18, c.text));
        surface.textOut(10, 20, "Gyrandel (3 Gears)");
        int brushPixels = 0, textPixels = 0;
        for (int y = 20; y < 38; ++y)
            for (int x = 10; x < 130; ++x) {
                const Colour p = buffer.at(x, y);
                brushPixels += p == c.brush;
                textPixels += p == c.text;
                // Smoothed edges blend the two greys and nothing else.
                ASSERT_TRUE(IsGrey(p)) << x << ',' << y << ' ' << std::hex << p;
            }
        EXPECT_GT(brushPixels, 500);
        EXPECT_GT(textPixels, 20);
        // The cells end where the text ends: about 8 em wide at 18 pixels.
        EXPECT_EQ(buffer.at(250, 25), kUntouched);
    }
}

TEST_F(QtText, ExcludedRectanglesAreNeverPainted)
{
    PixelBuffer buffer(300, 60, kUntouched);
    PixelSurface surface(buffer, MakeQtTextRenderer());
    surface.setExcluded({{60, 0, 100, 60}, {0, 0, 300, 22}});
    surface.setBrushColour(kBlack);
    surface.setFont(Legend(18, kWhite));
    surface.textOut(10, 20, "Gyrandel (3 Gears)");
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 300; ++x)
            if ((x >= 60 && x < 100) || y < 22) {
                ASSERT_EQ(buffer.at(x, y), kUntouched) << x << ',' << y;
            }
    EXPECT_EQ(buffer.at(10, 22), kBlack);
    EXPECT_EQ(buffer.at(100, 37), kBlack);
}

TEST_F(QtText, ZeroAndNegativeHeightsStillWrite)
{
    // 0 is the default size, a negative height the em height.
    for (const int height : {0, -16}) {
        PixelBuffer buffer(300, 60, kUntouched);
        PixelSurface surface(buffer, MakeQtTextRenderer());
        surface.setBrushColour(kBlack);
        surface.setFont(Legend(height, kWhite));
        surface.textOut(0, 0, "  Gyrandel");
        const QImage device(1, 1, QImage::Format_RGB32);
        const int cell = CellFontFor(Legend(height, kWhite), &device).height;
        EXPECT_GT(cell, 10) << height;
        EXPECT_EQ(buffer.at(0, cell - 1), kBlack) << height;
        EXPECT_EQ(buffer.at(0, cell), kUntouched) << height;
    }
}

TEST_F(QtText, PaintTextLeavesThePainterAsItFoundIt)
{
    QImage image(100, 40, QImage::Format_RGB32);
    QPainter painter(&image);
    const QPen pen(Qt::red);
    painter.setPen(pen);
    painter.translate(3, 4);
    PaintText(painter, 0, 0, Legend(14, kWhite), kBlack, "abc");
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.transform(), QTransform::fromTranslate(3, 4));
}

// The legend as the pictures carry it: on black white text on black cells,
// on white black text on white cells.
TEST_F(QtText, TheLegendOfAPictureStandsOnCellsOfTheBackground)
{
    for (const int bg : {0, 1}) {
        const Colour background = bg == 0 ? kBlack : kWhite;
        const Colour text = bg == 0 ? kWhite : kBlack;
        PixelBuffer buffer(640, 480, kWhite);
        PixelSurface surface(buffer, MakeQtTextRenderer());
        DrawFigureOn(surface, 640, 480, bg, FigureSettings{});
        // Each of the eleven main lines (16 pixels apart from 240, cells 14
        // high) has characters, and nothing but greys.
        for (int line = 0; line < 11; ++line) {
            int ink = 0;
            for (int y = 240 + 16 * line; y < 240 + 16 * line + 14; ++y)
                for (int x = 475; x < 640; ++x) {
                    ASSERT_TRUE(IsGrey(buffer.at(x, y))) << x << ',' << y;
                    ink += IsInk(buffer.at(x, y), text);
                }
            EXPECT_GT(ink, 20) << "bg " << bg << " line " << line;
        }
        // The blanks at the start of a setting line are bare cells.
        for (int y = 256; y < 270; ++y)
            EXPECT_EQ(buffer.at(475, y), background) << y;
    }
}

TEST_F(QtText, OnTheWindowThePanelsCutTheLegendOff)
{
    PixelBuffer buffer(632, 453, kWhite);
    PixelSurface surface(buffer, MakeQtTextRenderer());
    // A panel over the right of the client area, from x 520.
    surface.setExcluded({{520, 0, 632, 453}});
    surface.setPenColour(kWhite);
    surface.setBrushColour(kWhite);
    surface.rectangle(0, 0, 632, 453);
    DrawFigureOn(surface, 632, 453, 0, FigureSettings{});
    for (int y = 0; y < 453; ++y)
        for (int x = 520; x < 632; ++x)
            ASSERT_EQ(buffer.at(x, y), kWhite) << x << ',' << y;
    int ink = 0;
    for (int y = 225; y < 239; ++y)
        for (int x = 447; x < 520; ++x)
            ink += IsInk(buffer.at(x, y), kWhite);
    EXPECT_GT(ink, 20);
}

} // namespace
} // namespace gyr
