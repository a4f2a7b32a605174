// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/PrinterSurface.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace gyr {
namespace {

// QImage::pixel on a Format_RGB32 image reports 0xFF alpha, so opaque white compares as
// 0xFFFFFFFF.
constexpr QRgb kWhiteRgb = 0xFFFFFFFF;

// Draws on a white 40 × 30 image through the printer surface.
template <class Draw> QImage Painted(Draw draw)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(kWhiteRgb);
    QPainter painter(&image);
    PrinterSurface surface(painter);
    draw(surface);
    // The painter is ended before the image is returned, so every drawing command has reached the
    // image.
    painter.end();
    return image;
}

int CountOf(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

TEST(PrinterSurface, ASegmentOfNoLengthPaintsNothing)
{
    for (int width : {1, 3, 8}) {
        const QImage image = Painted([&](Surface& s) {
            s.setPenColour(0xFF0000);
            s.setPenWidth(width);
            s.moveTo(20, 15);
            s.lineTo(20, 15);
        });
        // All 40 × 30 = 1200 pixels stay white at every width.
        EXPECT_EQ(CountOf(image, kWhiteRgb), 40 * 30) << "pen width " << width;
    }
}

TEST(PrinterSurface, SegmentsPaintInThePenColourAndWidthBetweenTheirEnds)
{
    for (int width : {1, 5}) {
        const QImage image = Painted([&](Surface& s) {
            s.setPenColour(0x0000FF);
            s.setPenWidth(width);
            s.moveTo(5, 10);
            s.lineTo(25, 10);
        });
        // Width 5 gives half = 2, so rows 8 to 12 must be blue and row 14 white. Width 1 gives
        // half = 0, so only row 10 is blue and row 12 stays white.
        const int half = width / 2;
        for (int x : {6, 15, 24}) {
            EXPECT_EQ(image.pixel(x, 10 - half), 0xFF0000FFu) << x << " at width " << width;
            EXPECT_EQ(image.pixel(x, 10 + half), 0xFF0000FFu) << x << " at width " << width;
            EXPECT_EQ(image.pixel(x, 10 + half + 2), kWhiteRgb) << x << " at width " << width;
        }
        // Columns 4 and 27 lie beyond the ends at 5 and 25 and stay white at both widths, so the
        // line's ends reach no further than that.
        EXPECT_EQ(image.pixel(4, 10), kWhiteRgb) << width;
        EXPECT_EQ(image.pixel(27, 10), kWhiteRgb) << width;
    }
}

TEST(PrinterSurface, RectangleHasAPenOutlineAndABrushInsideWithoutItsFarEdges)
{
    const QImage image = Painted([](Surface& s) {
        s.setPenColour(0x000000);
        s.setBrushColour(0x00FF00);
        // From (2, 3) to (12, 9). The outline covers (2, 3) and (11, 8), the last column and row
        // inside. Column 12 and row 9 stay white, so the right and bottom edges are left out.
        s.rectangle(2, 3, 12, 9);
    });
    EXPECT_EQ(image.pixel(2, 3), 0xFF000000u);
    EXPECT_EQ(image.pixel(11, 8), 0xFF000000u);
    EXPECT_EQ(image.pixel(6, 6), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(12, 6), kWhiteRgb);
    EXPECT_EQ(image.pixel(6, 9), kWhiteRgb);
}

TEST(PrinterSurface, TextFillsItsCellsWithTheBrushFromTheTopLeftCorner)
{
    const QImage image = Painted([](Surface& s) {
        s.setBrushColour(0xFFFF00);
        s.setFont(FontSpec{"Liberation Serif", 1, 12, 0x000000});
        s.textOut(4, 6, "Wg");
    });
    // The cell starts exactly at (4, 6): the pixel just left of it and the one just above it stay
    // white.
    EXPECT_EQ(image.pixel(4, 6), 0xFFFFFF00u) << "the top-left cell corner";
    EXPECT_EQ(image.pixel(3, 6), kWhiteRgb);
    EXPECT_EQ(image.pixel(4, 5), kWhiteRgb);
    // Some pixels are neither white nor yellow, so the glyphs were drawn in the font's black.
    EXPECT_LT(CountOf(image, kWhiteRgb) + CountOf(image, 0xFFFFFF00u), 40 * 30) << "the characters";
    // Row 17 is still yellow and row 19 is white, so the cell ends between them.
    EXPECT_EQ(image.pixel(4, 6 + 13), kWhiteRgb) << "the cell is about 12 pixels high";
    EXPECT_EQ(image.pixel(4, 6 + 11), 0xFFFFFF00u);
}

} // namespace
} // namespace gyr
