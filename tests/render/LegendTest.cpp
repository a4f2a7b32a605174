// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/DrawFigure.h"
#include "render/Legend.h"
#include "system/Errors.h"

#include "surface/RecordedSurface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gyr {
namespace {


// The text operations of a recording, in order.
std::vector<SurfaceOp> TextsOf(const RecordedSurface& surface)
{
    // Copies only the Text operations and keeps their recorded order, so index k of the result is
    // the k-th line written; fonts, moves and lines are dropped.
    std::vector<SurfaceOp> out;
    for (const auto& op : surface.operations())
        if (op.kind == SurfaceOp::Text)
            out.push_back(op);
    return out;
}

struct LayoutCase {
    int height;
    int left, lh, mainFont, creditFont, credit1, credit2;
};

// Heights of the window at its default size and of the four picture sizes.
const LayoutCase kLayouts[] = {
    {453, 447, 15, 14, 10, 408, 420},
    {480, 475, 16, 14, 11, 435, 448},
    {600, 593, 20, 18, 14, 544, 560},
    {768, 759, 25, 22, 18, 680, 700},
    {960, 949, 32, 29, 22, 870, 896},
};

TEST(Legend, LayoutFollowsTheSurfaceHeight)
{
    for (const auto& c : kLayouts) {
        RecordedSurface surface;
        // The width is height × 4 / 3 in integer arithmetic, e.g. 453 gives 604. The first eleven
        // texts are the title and the setting lines; the last two are the credit lines, which have
        // their own y and font height.
        DrawFigureOn(surface, c.height * 4 / 3, c.height, 0, FigureSettings{});
        const auto texts = TextsOf(surface);
        ASSERT_EQ(texts.size(), 13u) << c.height;
        for (std::size_t k = 0; k < 11; ++k) {
            EXPECT_EQ(texts[k].a, c.left) << c.height << " line " << k;
            EXPECT_EQ(texts[k].b, static_cast<int>(15 + k) * c.lh) << c.height << " line " << k;
            EXPECT_EQ(texts[k].d, c.mainFont) << c.height << " line " << k;
        }
        EXPECT_EQ(texts[11].a, c.left) << c.height;
        EXPECT_EQ(texts[12].a, c.left) << c.height;
        EXPECT_EQ(texts[11].b, c.credit1) << c.height;
        EXPECT_EQ(texts[12].b, c.credit2) << c.height;
        EXPECT_EQ(texts[11].d, c.creditFont) << c.height;
        EXPECT_EQ(texts[12].d, c.creditFont) << c.height;
    }
}

TEST(Legend, FontHeightsRoundHalvesToEven)
{
    // 0.9 × 15 = 13.5 and 0.7 × 15 = 10.5; 0.9 × 25 = 22.5 and 0.7 × 25 = 17.5.
    const struct {
        int lh, mainFont, creditFont;
    } cases[] = {{15, 14, 10}, {25, 22, 18}, {35, 32, 24}, {5, 4, 4}, {45, 40, 32}};
    for (const auto& c : cases) {
        // Each lh is paired with a height of lh × 30. The font heights are 0.9 and 0.7 of the line
        // height, with halves going to the even neighbour: lh 35 gives 31.5 → 32 and 24.5 → 24,
        // and lh 5 gives 4.5 → 4 and 3.5 → 4.
        const LegendLayout layout = LegendLayoutFor(0, 0, c.lh * 30);
        EXPECT_EQ(layout.mainFontHeight, c.mainFont) << c.lh;
        EXPECT_EQ(layout.creditFontHeight, c.creditFont) << c.lh;
    }
}

TEST(Legend, SurfaceUnderThirtyPixelsWritesEveryLineAtTheTopWithHeightZero)
{
    RecordedSurface surface;
    // At a height of 29 every line collapses to y 0 and font height 0, but all thirteen lines are
    // still written.
    DrawFigureOn(surface, 40, 29, 0, FigureSettings{});
    const auto texts = TextsOf(surface);
    ASSERT_EQ(texts.size(), 13u);
    for (const auto& t : texts) {
        EXPECT_EQ(t.b, 0) << t.text;
        EXPECT_EQ(t.d, 0) << t.text;
        EXPECT_EQ(t.a, 28) << t.text;  // 2 × 14 − (margin 1 div 4)
    }
}

TEST(Legend, DefaultSettingsWriteTheThirteenLinesInOrder)
{
    RecordedSurface surface;
    DrawFigureOn(surface, 632, 453, 0, FigureSettings{});
    // The setting lines carry a two-space indent and the title and credit lines none; the strings
    // are compared exactly as the legend writes them.
    const std::vector<std::string> expected = {
        "Gyrandel (3 Gears)", "  Cycle : 38",        "  1st Gear : 110",      "  2nd Gear : 38",
        "  3nd Gear : 20",    "  Pen Hole : 10/10",  "  Colr Pos : 0",        "  Colr Angl : 1",
        "  2nd : in",         "  3rd : in",          "  3rd : Anti-Clock",    "Programmed by Tolvane",
        "with Windows XP + Quorrel",
    };
    std::vector<std::string> written;
    for (const auto& t : TextsOf(surface))
        written.push_back(t.text);
    EXPECT_EQ(written, expected);
}

TEST(Legend, SettingLinesFollowTheControls)
{
    FigureSettings s;
    // g2Placement 1 is written as "out", g3Placement 0 as "in" and g3Rotation 1 as "Clock", where
    // the defaults give "Anti-Clock". The pen hole line shows hole/holeMax, here 7/20.
    s.g1 = 96, s.g2 = 30, s.g3 = 24, s.g2Placement = 1, s.g3Placement = 0, s.g3Rotation = 1;
    s.hole = 7, s.holeMax = 20, s.colourPosition = -3, s.colourAngle = 18, s.cycleCount = 5;
    RecordedSurface surface;
    DrawFigureOn(surface, 640, 480, 1, s);
    const auto texts = TextsOf(surface);
    ASSERT_EQ(texts.size(), 13u);
    EXPECT_EQ(texts[1].text, "  Cycle : 5");
    EXPECT_EQ(texts[2].text, "  1st Gear : 96");
    EXPECT_EQ(texts[3].text, "  2nd Gear : 30");
    EXPECT_EQ(texts[4].text, "  3nd Gear : 24");
    EXPECT_EQ(texts[5].text, "  Pen Hole : 7/20");
    EXPECT_EQ(texts[6].text, "  Colr Pos : -3");
    EXPECT_EQ(texts[7].text, "  Colr Angl : 18");
    EXPECT_EQ(texts[8].text, "  2nd : out");
    EXPECT_EQ(texts[9].text, "  3rd : in");
    EXPECT_EQ(texts[10].text, "  3rd : Clock");
}

// Settings that count how often the legend's items are read, and whose item
// texts differ from what the tracing read as indices.
struct CountingSettings : SettingsControls {
    // Mutable because hole() is const. The comma expression counts the read and then returns the
    // stored value.
    mutable int holeReads = 0;
    std::int32_t hole() const override { return ++holeReads, settings.hole; }
    // Returns a text that differs from the one the placement index would give, so the line shows
    // whether the legend reads the item text or reuses the index.
    std::string g2PlacementText() const override { return "outside"; }
    FontSpec legendFont() const override { return {"Some Face", 7, 99, 0x123456}; }
};

TEST(Legend, ItemsAreReadAgainWhileWritingAndTheFontStartsFromTheBaseFont)
{
    CountingSettings s;
    RecordedSurface surface;
    DrawFigureOn(surface, 632, 453, 1, s);
    EXPECT_EQ(s.holeReads, 2);  // once for the figure, once for its line
    const auto texts = TextsOf(surface);
    ASSERT_EQ(texts.size(), 13u);
    EXPECT_EQ(texts[8].text, "  2nd : outside");
    // The face and charset come from legendFont(), but its colour 0x123456 is replaced by the text
    // colour, black on background 1.
    EXPECT_EQ(surface.font().face, "Some Face");
    EXPECT_EQ(surface.font().charset, 7);
    EXPECT_EQ(surface.font().colour, kBlack);
}

TEST(Legend, TextColourIsTheInverseOfTheBackgroundAndTheSurfaceKeepsTheCreditFont)
{
    for (const int bg : {0, 1}) {
        RecordedSurface surface;
        DrawFigureOn(surface, 632, 453, bg, FigureSettings{});
        const Colour text = bg == 0 ? kWhite : kBlack;
        std::vector<SurfaceOp> fonts;
        for (const auto& op : surface.operations())
            if (op.kind == SurfaceOp::Font)
                fonts.push_back(op);
        // Exactly two font selections are expected, for the main lines and for the credits. Field
        // b holds the colour and field c the charset. The surface ends on the credit font, whose
        // height at 453 is 10.
        ASSERT_EQ(fonts.size(), 2u) << bg;
        EXPECT_EQ(static_cast<Colour>(fonts[0].b), text) << bg;
        EXPECT_EQ(static_cast<Colour>(fonts[1].b), text) << bg;
        EXPECT_EQ(fonts[0].text, "Times New Roman");
        EXPECT_EQ(fonts[0].c, 128);
        EXPECT_EQ(surface.font(), (FontSpec{"Times New Roman", 128, 10, text})) << bg;
    }
    // On black the cells are filled with the black brush of the background.
    RecordedSurface black;
    DrawFigureOn(black, 632, 453, 0, FigureSettings{});
    // For Text operations, field c is the colour that fills the cells behind the letters.
    for (const auto& t : TextsOf(black))
        EXPECT_EQ(static_cast<Colour>(t.c), kBlack) << t.text;
}

TEST(Legend, IsWrittenAfterTheLastLine)
{
    // The plain loop, which draws a line at every step, so that all 13,681
    // can be counted; the fast tracer leaves out those of zero length.
    RecordedSurface surface;
    DrawFigureOn(surface, 632, 453, 0, FigureSettings{}, TraceReference);
    const std::vector<SurfaceOp> ops = surface.operations();
    // firstText starts at ops.size() so that only the first Text operation is recorded, while
    // lastLine keeps moving to the latest LineTo.
    std::size_t lastLine = 0, firstText = ops.size();
    for (std::size_t k = 0; k < ops.size(); ++k) {
        if (ops[k].kind == SurfaceOp::LineTo)
            lastLine = k;
        if (ops[k].kind == SurfaceOp::Text && firstText == ops.size())
            firstText = k;
    }
    ASSERT_EQ(surface.lines().size(), 13681u);
    EXPECT_LT(lastLine, firstText);
}

TEST(Legend, IsWrittenAtOnceWhenNoPointIsTraced)
{
    FigureSettings s;
    // A cycle count of -1 gives no step to trace, yet the legend is still written in full.
    s.cycleCount = -1;
    RecordedSurface surface;
    DrawFigureOn(surface, 632, 453, 0, s);
    EXPECT_TRUE(surface.lines().empty());
    EXPECT_EQ(TextsOf(surface).size(), 13u);
}

TEST(Legend, NothingOfItIsWrittenAfterATracingFailure)
{
    FigureSettings s;
    s.slow = 0;
    RecordedSurface surface;
    // A slow factor of 0 throws during tracing, before any font or text reaches the surface.
    EXPECT_THROW(DrawFigureOn(surface, 632, 453, 0, s), EDivByZero);
    for (const auto& op : surface.operations()) {
        EXPECT_NE(op.kind, SurfaceOp::Text);
        EXPECT_NE(op.kind, SurfaceOp::Font);
    }
}

// An item group with no checked item fails on its line.
struct NoPlacementItem : SettingsControls {
    // Throws as soon as the legend reads the third gear's placement text.
    std::string g3PlacementText() const override { throw EListError(-1); }
};

TEST(Legend, AFailingItemReadLeavesTheLinesBeforeItWritten)
{
    RecordedSurface surface;
    EXPECT_THROW(DrawFigureOn(surface, 632, 453, 0, NoPlacementItem{}), EListError);
    const auto texts = TextsOf(surface);
    // The third gear's placement line comes tenth, so exactly the first nine lines are written
    // before the throw, the last of them the second gear's placement.
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts.back().text, "  2nd : in");
}

} // namespace
} // namespace gyr
