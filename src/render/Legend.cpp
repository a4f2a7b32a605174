// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/Legend.h"

#include "render/ExtendedMath.h"
#include "system/Int32.h"
#include "system/IntText.h"

#include <string>

namespace gyr {
namespace {

// The extended-precision numbers nearest to the legend's factors.
constexpr long double kMainFontFactor = 0.9L;
constexpr long double kCreditFontFactor = 0.7L;
constexpr long double kCreditRowOffset = 12.2L;

// The title's row: main line k sits on row 15 + k, so the ten settings take rows 16 to 25, above
// the credits at rows 27.2 and 28.
constexpr std::int32_t kFirstRow = 15;

} // namespace

std::int32_t LegendLayout::mainLineTop(std::int32_t k) const
{
    // Both steps wrap in 32 bits; with a height of 600 pixels (line height 20), the title's top is
    // 15 × 20 = 300.
    return MulWrap(AddWrap(kFirstRow, k), lineHeight);
}

LegendLayout LegendLayoutFor(std::int32_t c, std::int32_t margin, std::int32_t height)
{
    LegendLayout layout;
    // margin / 4 truncates towards zero, so c = 300 and margin = 41 give 600 - 10 = 590.
    layout.left = AddWrap(MulWrap(2, c), -(margin / 4));
    // Integer division: a height under 30 gives a line height of 0, which puts every line at top 0
    // and makes every font 0 high.
    layout.lineHeight = height / 30;
    const long double lh = layout.lineHeight;
    // With a line height of 20, the main font is 18 high and the credit font 14.
    layout.mainFontHeight = RoundHalfEven(lh * kMainFontFactor);
    layout.creditFontHeight = RoundHalfEven(lh * kCreditFontFactor);
    // The first credit row is 12.2 rows below the title; the sum is formed
    // first, in extended precision, then scaled.
    layout.firstCreditTop = RoundHalfEven((static_cast<long double>(kFirstRow) + kCreditRowOffset) * lh);
    // The second credit sits exactly 28 rows down in integer arithmetic, with no rounding: 560 for
    // a line height of 20, against 544 for the first.
    layout.secondCreditTop = MulWrap(AddWrap(kFirstRow, 13), layout.lineHeight);
    return layout;
}

void WriteLegend(Surface& surface, const Figure& fig, Colour textColour, const FigureControls& controls,
                 const FontSpec& baseFont)
{
    const LegendLayout layout = LegendLayoutFor(fig.c, fig.margin, fig.height);

    FontSpec font = baseFont;
    font.height = layout.mainFontHeight;
    font.colour = textColour;
    surface.setFont(font);

    std::int32_t row = 0;
    // row is captured by reference and post-incremented, so the order of the calls below fixes
    // each line's row.
    const auto line = [&](const std::string& text) { surface.textOut(layout.left, layout.mainLineTop(row++), text); };

    // Each setting is read just before its own line is written.
    line("Gyrandel (3 Gears)");
    line("  Cycle : " + IntToStr(fig.cycleCount));
    line("  1st Gear : " + IntToStr(fig.g1));
    line("  2nd Gear : " + IntToStr(fig.g2));
    line("  3nd Gear : " + IntToStr(fig.g3));
    line("  Pen Hole : " + IntToStr(controls.hole()) + "/" + IntToStr(controls.holeMax()));
    line("  Colr Pos : " + IntToStr(controls.colourPosition()));
    line("  Colr Angl : " + controls.colourAngleText());
    line("  2nd : " + controls.g2PlacementText());
    line("  3rd : " + controls.g3PlacementText());
    line("  3rd : " + controls.g3RotationText());

    // The same copy of the font is reused, so the colour set above carries over to the credits.
    font.height = layout.creditFontHeight;
    surface.setFont(font);
    surface.textOut(layout.left, layout.firstCreditTop, "Programmed by Tolvane");
    surface.textOut(layout.left, layout.secondCreditTop, "with Windows XP + Quorrel");
}

} // namespace gyr
