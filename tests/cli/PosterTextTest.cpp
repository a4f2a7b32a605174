// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The legend's text on a poster: Qt paints on the whole 16384 × 12288
// picture's memory exactly what it paints on a small one.

#include "cli/Progress.h"
#include "render/DrawFigure.h"
#include "render/Legend.h"
#include "text/QtTextRenderer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gyr {
namespace {

// Draws the default figure with its legend on the full-size poster, then draws three legend lines
// alone and requires the poster to match each of them pixel for pixel.
TEST(PosterText, TheLegendOfA16384By12288PictureIsTheTextOfASmallOne)
{
    constexpr int kWidth = 16384;
    constexpr int kHeight = 12288;
    const std::shared_ptr<TextRenderer> text = MakeQtTextRenderer();
    PixelBuffer poster(kWidth, kHeight, kWhite);
    PixelSurface surface(poster, text);
    DrawFigureOn(surface, kWidth, kHeight, 0, FigureSettings{});

    const int margin = 585;  // 12288 / 21, rounded
    // The asserts pin the layout, so the left edge of 12142 and the font height of 368 that the
    // line positions rest on are known.
    const LegendLayout layout = LegendLayoutFor(kHeight / 2, margin, kHeight);
    ASSERT_EQ(layout.left, 12142);
    ASSERT_EQ(layout.mainFontHeight, 368);
    const struct {
        const char* line;
        int top, cell;
    } lines[] = {
        {"Gyrandel (3 Gears)", layout.mainLineTop(0), layout.mainFontHeight},
        {"  3rd : Anti-Clock", layout.mainLineTop(10), layout.mainFontHeight},
        {"with Windows XP + Quorrel", layout.secondCreditTop, layout.creditFontHeight},
    };
    for (const auto& l : lines) {
        // The same line alone on a small black picture.
        constexpr int kAt = 8;
        // Wide enough for the legend's columns from layout.left to the poster's right edge and as
        // tall as one line's cell, with kAt pixels of border on each side.
        PixelBuffer small(kWidth - layout.left + 2 * kAt, l.cell + 2 * kAt, kBlack);
        PixelSurface alone(small, text);
        alone.setBrushColour(kBlack);
        alone.setFont(FontSpec{"Times New Roman", 128, l.cell, kWhite});
        alone.textOut(kAt, kAt, l.line);

        long differing = 0;
        long inked = 0;
        // Over that cell, inked counts the pixels the text coloured, and differing counts the
        // poster pixels, offset to the line's place, that disagree with the lone drawing.
        for (int y = 0; y < l.cell; ++y)
            for (int x = 0; x < kWidth - layout.left; ++x) {
                const Colour want = small.at(kAt + x, kAt + y);
                inked += want != kBlack ? 1 : 0;
                differing += poster.at(layout.left + x, l.top + y) != want ? 1 : 0;
            }
        // Without this, two blank regions would pass the comparison.
        EXPECT_GT(inked, 1000) << l.line << ": the text is there";
        EXPECT_EQ(differing, 0) << l.line;
    }
}

// The bar has 20 cells and 1/3 fills 6 of them; the second part(1, 3) writes nothing, and the
// destructor ends with the clearing sequence. With showing off, nothing at all is written.
TEST(Progress, RewritesOneLineOnlyWhenShownAndClearsIt)
{
    std::ostringstream shown;
    {
        cli::Progress progress(shown, true);
        progress.stage("poster.png: writing");
        progress.part(1, 3);
        progress.part(1, 3);
        progress.part(3, 3);
    }
    EXPECT_EQ(shown.str(), "\r\x1b[Kposter.png: writing 0:00"
                           "\r\x1b[Kposter.png: writing [######              ] 33% 0:00"
                           "\r\x1b[Kposter.png: writing [####################] 100% 0:00\r\x1b[K");
    std::ostringstream hidden;
    {
        cli::Progress progress(hidden, false);
        progress.stage("drawing");
        progress.part(1, 2);
    }
    EXPECT_EQ(hidden.str(), "");
}

} // namespace
} // namespace gyr
