// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How the window's controls paint themselves at 96 dpi with the substituted
// faces: every caption and number stays inside its control's frame or bevel,
// and no caption shows through a control that stands in front of it.

#include "support/Form1Fixture.h"
#include "support/Mouse.h"
#include "support/WidgetPixels.h"

#include "platform/SpinArrows.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

#include <string>

namespace gyr::test {
namespace {

using WindowLook = Form1Test;

// The caption's font with its letters one pixel closer: the narrowest a
// caption may be set, so its ink can be no narrower when it is shown whole.
QFont LettersCloser(QFont font)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, -1);
    return font;
}

// Panel8 draws its caption centred behind its children; the "Hole Max"
// group paints its own face, so nothing of the caption shows inside it.
TEST_F(WindowLook, SeriesPanelCaptionStaysBehindTheHoleMaxGroup)
{
    DoubleClick(form->Panel5, QPoint(1, 12));
    ASSERT_TRUE(form->Panel8->isVisible());
    TPanel& panel = *form->Panel8;
    const QRect group = form->RadioGroup7->geometry();
    const QImage withCaption = Grab(panel);

    // The group's bottom frame line is one unbroken row of the shadow colour.
    const QRgb shadow = PaletteColour(*form->RadioGroup7, QPalette::Dark);
    EXPECT_EQ(PixelsOtherThan(withCaption, QRect(group.left(), group.bottom() - 1, group.width() - 1, 1), shadow), 0);

    panel.SetCaption("");
    const QImage without = Grab(panel);
    EXPECT_EQ(DifferingPixels(withCaption.copy(group), without.copy(group)), 0);

    // The panel still paints its caption: it shows where the group is not.
    form->RadioGroup7->hide();
    const QImage bareWithout = Grab(panel);
    panel.SetCaption("Panel8");
    EXPECT_GT(DifferingPixels(Grab(panel), bareWithout), 0);
    form->RadioGroup7->show();
}

// A group's caption stands in its frame's top line and ends before the
// frame's top-right corner: the line shows again after the caption, the
// right-hand line runs unbroken from the corner down, and the caption is
// whole.
TEST_F(WindowLook, GroupCaptionsEndBeforeTheFramesCorner)
{
    QTest::mouseClick(form->Panel3, Qt::LeftButton);
    DoubleClick(form->Panel5, QPoint(1, 12));
    ASSERT_TRUE(form->Panel4->isVisible() && form->Panel8->isVisible());
    const struct {
        QWidget* group;
        std::string caption;
    } groups[] = {
        {form->RadioGroup6, form->RadioGroup6->Caption()}, {form->RadioGroup1, form->RadioGroup1->Caption()},
        {form->RadioGroup4, form->RadioGroup4->Caption()}, {form->RadioGroup5, form->RadioGroup5->Caption()},
        {form->RadioGroup3, form->RadioGroup3->Caption()}, {form->RadioGroup2, form->RadioGroup2->Caption()},
        {form->GroupBox1, form->GroupBox1->Caption()},     {form->RadioGroup7, form->RadioGroup7->Caption()},
    };
    for (const auto& g : groups) {
        const QImage image = Grab(*g.group);
        const QFontMetrics metrics(g.group->font());
        const int top = metrics.height() / 2;
        const int corner = g.group->width() - 2;
        const QRgb shadow = PaletteColour(*g.group, QPalette::Dark);
        EXPECT_EQ(PixelsOtherThan(image, QRect(corner, top, 1, g.group->height() - 1 - top), shadow), 0) << g.caption;

        int lineFrom = corner;
        while (lineFrom > 0 && image.pixel(lineFrom - 1, top) == shadow)
            --lineFrom;
        EXPECT_LT(lineFrom, corner) << g.caption;
        const InkSpan caption = InkColumns(image, QRect(0, 0, corner, metrics.height()));
        ASSERT_FALSE(caption.empty()) << g.caption;
        EXPECT_LT(caption.last + 1, lineFrom) << g.caption;
        const QString text = QString::fromStdString(g.caption);
        EXPECT_GE(caption.width(), InkWidthOf(LettersCloser(g.group->font()), text, PaletteColour(*g.group, QPalette::Window)))
            << g.caption;
    }
}

// The cycle count stands inside Panel2's bevel: a count that fits keeps a
// column of the panel's face on either side; one that cannot fit (a gear
// typed beyond its limit, not yet confirmed) is clipped inside the bevel,
// never painted over it.
TEST_F(WindowLook, CycleCountStaysInsideItsBevel)
{
    const struct {
        const char *g1, *g2, *g3, *count;
        bool fits;
    } cases[] = {
        {"110", "38", "20", "38", true},
        {"17", "143", "144", "20592", true},  // the largest count the limits allow
        {"17", "143", "99999", "14299857", false},
    };
    TPanel& panel = *form->Panel2;
    const QRgb shadow = PaletteColour(panel, QPalette::Dark);
    const QRgb light = PaletteColour(panel, QPalette::Light);
    const QRgb face = PaletteColour(panel, QPalette::Window);
    const int w = panel.width();
    const int h = panel.height();
    for (const auto& c : cases) {
        typeOver(form->SpinEdit1, c.g1);
        typeOver(form->SpinEdit2, c.g2);
        typeOver(form->SpinEdit5, c.g3);
        ASSERT_EQ(panel.Caption(), c.count);
        const QImage image = Grab(panel);
        // Lowered: shadow above and on the left, light below and on the right.
        EXPECT_EQ(PixelsOtherThan(image, QRect(0, 0, w - 1, 1), shadow), 0) << c.count;
        EXPECT_EQ(PixelsOtherThan(image, QRect(0, 0, 1, h - 1), shadow), 0) << c.count;
        EXPECT_EQ(PixelsOtherThan(image, QRect(0, h - 1, w, 1), light), 0) << c.count;
        EXPECT_EQ(PixelsOtherThan(image, QRect(w - 1, 0, 1, h), light), 0) << c.count;
        const InkSpan digits = InkColumns(image, QRect(1, 1, w - 2, h - 2));
        if (c.fits) {
            EXPECT_EQ(PixelsOtherThan(image, QRect(1, 1, 1, h - 2), face), 0) << c.count;
            EXPECT_EQ(PixelsOtherThan(image, QRect(w - 2, 1, 1, h - 2), face), 0) << c.count;
            EXPECT_GE(digits.width(), InkWidthOf(LettersCloser(panel.font()), c.count, face)) << c.count;
        } else {
            EXPECT_EQ(digits.first, 1) << c.count;  // clipped at the bevel on both sides
            EXPECT_EQ(digits.last, w - 2) << c.count;
        }
    }
}

// "Cycle" ends before the count's panel, with the main panel's face between
// them, and is shown whole.
TEST_F(WindowLook, CycleLabelEndsBeforeTheCountPanel)
{
    const QRect label = form->Label3->geometry();
    const QRect count = form->Panel2->geometry();
    EXPECT_LT(label.right() + 1, count.left());
    const QImage image = Grab(*form->Panel1);
    const InkSpan text = InkColumns(image, QRect(label.left(), label.top(), count.left() - label.left(), label.height()));
    ASSERT_FALSE(text.empty());
    EXPECT_LE(text.last, label.right());
    EXPECT_LT(text.last + 1, count.left());
    EXPECT_GE(text.width(), InkWidthOf(LettersCloser(form->Label3->font()), QStringLiteral("Cycle"),
                                       PaletteColour(*form->Panel1, QPalette::Window)));
}

// Three digits stand whole in a spin field wherever its caret is. Typing
// leaves the caret at the end; the text must not scroll from where it
// stands with the caret at the start, also after a longer text was deleted
// back to three digits.
TEST_F(WindowLook, SpinFieldsShowThreeDigitsWholeWhereverTheCaretIs)
{
    const struct {
        const char* typed;
        int backspaces;
        const char* shown;
    } cases[] = {{"110", 0, "110"}, {"144", 0, "144"}, {"100", 0, "100"}, {"1234", 1, "123"}};
    TSpinEdit& field = *form->SpinEdit1;
    const int arrowsLeft = field.findChild<SpinArrows*>()->x();
    const QRgb base = PaletteColour(field, QPalette::Base);
    for (const auto& c : cases) {
        typeOver(&field, c.typed);
        for (int i = 0; i < c.backspaces; ++i)
            QTest::keyClick(&field, Qt::Key_Backspace);
        ASSERT_EQ(field.Text(), c.shown);
        ASSERT_EQ(field.cursorPosition(), 3);
        QTest::keyClick(&field, Qt::Key_Tab);  // leaves the caret at the end; no caret is drawn
        ASSERT_FALSE(field.hasFocus());
        const QImage atEnd = Grab(field);
        field.setCursorPosition(0);
        const QImage atStart = Grab(field);
        EXPECT_EQ(DifferingPixels(atEnd, atStart), 0) << c.typed;
        const InkSpan digits = InkColumns(atStart, QRect(1, 2, arrowsLeft - 1, field.height() - 4));
        EXPECT_GE(digits.first, 2) << c.typed;  // the field's base between frame and digit
        EXPECT_LT(digits.last, arrowsLeft) << c.typed;
        EXPECT_EQ(digits.width(), InkWidthOf(field.font(), QString::fromLatin1(c.shown), base)) << c.typed;
    }
}

} // namespace
} // namespace gyr::test
