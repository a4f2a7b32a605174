// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErrorDisplay.h"
#include "render/ProgramPictures.h"
#include "ui/ApplicationStart.h"
#include "support/Form1Fixture.h"

#include "support/Mouse.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace gyr::test {
namespace {

using Form1Start = Form1Test;

// A fresh window straight after construction, before any command has run.
TEST_F(Form1Start, WindowShowsTheInitialStateAfterFormCreate)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Gyrandel 3 Gears"));
    // The backing checked below has this same size.
    EXPECT_EQ(form->size(), QSize(632, 453));
    // The global Form1 points at the window the fixture created.
    EXPECT_EQ(Form1, form);
    EXPECT_EQ(form->Panel2->Caption(), "38");
    EXPECT_EQ(form->Panel6->Caption(), "v2010/1/20");
    EXPECT_EQ(form->Panel1->Caption(), "");
    EXPECT_EQ(form->Panel4->Caption(), "");
    EXPECT_EQ(form->Panel8->Caption(), "Panel8");
    // Panel4 and Panel8 start hidden, so Panel1 is the only panel that cuts into the drawing area.
    EXPECT_FALSE(form->Panel4->Visible());
    EXPECT_FALSE(form->Panel8->Visible());
    EXPECT_TRUE(form->Panel1->isVisible());
    EXPECT_EQ(form->Action1.Caption, "Action1");

    // Nothing is drawn yet: the whole client area is the face colour.
    const PixelBuffer& picture = form->Backing();
    ASSERT_EQ(picture.width(), 632);
    ASSERT_EQ(picture.height(), 453);
    // Two corners and the start of the figure's first segment at (430, 226): none of them is
    // painted before a draw.
    for (const QPoint p : {QPoint(0, 0), QPoint(430, 226), QPoint(631, 452)})
        EXPECT_EQ(picture.at(p.x(), p.y()), form->WindowSurface().faceColour());

    // The focus is in G1 with its text selected, so typing replaces it.
    ASSERT_TRUE(form->SpinEdit1->hasFocus());
    // G1's initial 110 is selected, so typing 96 replaces it instead of adding to it.
    EXPECT_EQ(form->SpinEdit1->selectedText(), QStringLiteral("110"));
    QTest::keyClicks(form->SpinEdit1, "96");
    EXPECT_EQ(form->SpinEdit1->Text(), "96");
}

// geometry() is relative to each control's parent, so controls inside Panel4 and its groups start
// again near 0.
TEST_F(Form1Start, ControlsStandWhereTheFormPlacesThem)
{
    // Panel1 fills the right edge (528 + 104 = 632), and Panel4 ends where Panel1 begins (416 +
    // 112 = 528).
    const struct {
        QWidget* control;
        QRect geometry;
    } cases[] = {
        {form->Panel1, {528, 0, 104, 453}},       {form->SpinEdit4, {48, 8, 49, 26}},
        {form->Panel2, {48, 36, 49, 25}},         {form->SpinEdit1, {48, 64, 49, 26}},
        {form->SpinEdit2, {48, 92, 49, 26}},      {form->SpinEdit5, {48, 120, 49, 26}},
        {form->SpinEdit3, {48, 148, 49, 26}},     {form->SpinEdit6, {48, 176, 49, 26}},
        {form->RadioGroup6, {7, 204, 90, 73}},    {form->Button6, {8, 280, 41, 25}},
        {form->Button1, {56, 280, 41, 25}},       {form->Button4, {8, 308, 41, 25}},
        {form->Button3, {56, 308, 41, 25}},       {form->Panel3, {8, 336, 41, 25}},
        {form->Button2, {56, 336, 41, 25}},       {form->Panel6, {8, 368, 88, 25}},
        {form->Panel4, {416, 0, 112, 453}},       {form->RadioGroup1, {8, 4, 97, 41}},
        {form->RadioGroup4, {8, 48, 97, 41}},     {form->RadioGroup5, {8, 92, 97, 41}},
        {form->RadioGroup3, {8, 136, 97, 57}},    {form->RadioGroup2, {8, 196, 97, 105}},
        {form->GroupBox1, {8, 304, 97, 49}},      {form->SpinEdit8, {8, 16, 41, 26}},
        {form->Button9, {52, 16, 37, 25}},        {form->Button5, {64, 368, 41, 25}},
        {form->Panel5, {8, 424, 97, 25}},         {form->Image1, {2, 2, 93, 21}},
        {form->Panel8, {0, 0, 105, 81}},          {form->RadioGroup7, {8, 4, 89, 41}},
        {form->Button7, {8, 48, 41, 25}},         {form->Button8, {56, 48, 41, 25}},
    };
    // The failure message names the class and the expected position, because the list holds many
    // controls of the same class.
    for (const auto& c : cases)
        EXPECT_EQ(c.control->geometry(), c.geometry) << c.control->metaObject()->className() << ' '
                                                     << c.geometry.x() << ',' << c.geometry.y();
    // Labels size themselves to their captions; their places are fixed.
    const struct {
        TLabel* label;
        QPoint place;
        const char* caption;
    } labels[] = {{form->Label5, {8, 12}, "Slow"}, {form->Label3, {8, 40}, "Cycle"}, {form->Label1, {8, 68}, "G1"},
                  {form->Label2, {8, 96}, "G2"},   {form->Label6, {8, 124}, "G3"},   {form->Label4, {8, 152}, "Hole"},
                  {form->Label7, {8, 180}, "Colr"}};
    // Only the place is fixed; the size depends on how the font measures the caption.
    for (const auto& l : labels) {
        EXPECT_EQ(l.label->pos(), l.place) << l.caption;
        EXPECT_EQ(l.label->Caption(), l.caption);
    }
}

TEST_F(Form1Start, FieldsAndGroupsHoldTheirInitialSettings)
{
    // The minimum, maximum, value, increment and tab stop of each spin field, as the form sets
    // them.
    const struct {
        TSpinEdit* field;
        std::int32_t min, max, value, increment;
        bool tabStop;
    } fields[] = {
        {form->SpinEdit4, 1, 100, 1, 10, false}, {form->SpinEdit1, 10, 144, 110, 2, true},
        {form->SpinEdit2, 10, 144, 38, 1, true}, {form->SpinEdit5, 10, 144, 20, 1, true},
        {form->SpinEdit3, 0, 10, 10, 1, true},   {form->SpinEdit6, 0, 19, 0, 1, true},
        {form->SpinEdit8, 0, 0, 0, 1, true},
    };
    // SpinEdit4, the slow factor, is the only field without a tab stop. G1 steps by 2, the slow
    // factor by 10 and the rest by 1.
    for (const auto& f : fields) {
        EXPECT_EQ(f.field->MinValue(), f.min);
        EXPECT_EQ(f.field->MaxValue(), f.max);
        EXPECT_EQ(f.field->Value(), f.value);
        EXPECT_EQ(f.field->Increment(), f.increment);
        EXPECT_EQ(f.field->TabStop(), f.tabStop);
    }
    // The columns lay out the items: two per row for the short ones, one per row for the rotation
    // and the picture size. Picture size starts at item 1, 800*600, and every other group at item
    // 0.
    const struct {
        TRadioGroup* group;
        const char* caption;
        std::vector<std::string> items;
        int columns;
        std::int32_t index;
    } groups[] = {
        {form->RadioGroup6, "1Clr/?Angl", {"1", "2", "3", "6", "9", "18"}, 2, 0},
        {form->RadioGroup1, "BG Color", {"Blk", "Wh"}, 2, 0},
        {form->RadioGroup4, "G2(of G1)", {"in", "out"}, 2, 0},
        {form->RadioGroup5, "G3(of G2)", {"in", "out"}, 2, 0},
        {form->RadioGroup3, "G3's Rotation", {"Anti-Clock", "Clock"}, 1, 0},
        {form->RadioGroup2, "Pix Size", {"640*480", "800*600", "1024*768", "1280*960"}, 1, 1},
        {form->RadioGroup7, "Hole Max", {"20", "30"}, 2, 0},
    };
    for (const auto& g : groups) {
        EXPECT_EQ(g.group->Caption(), g.caption);
        EXPECT_EQ(g.group->Items(), g.items);
        EXPECT_EQ(g.group->Columns(), g.columns);
        EXPECT_EQ(g.group->ItemIndex(), g.index);
    }
    // The access key is the character after & in the caption, or 0 when there is none, so e&Xit
    // gives 'X' and C Pos gives 0.
    const struct {
        TButton* button;
        const char* caption;
        char key;
    } buttons[] = {{form->Button6, "&G2-3", 'G'}, {form->Button1, "&Draw", 'D'}, {form->Button4, "&Save", 'S'},
                   {form->Button3, "&Print", 'P'}, {form->Button2, "e&Xit", 'X'}, {form->Button5, "&Hide", 'H'},
                   {form->Button9, "se&T", 'T'},  {form->Button7, "C Pos", 0},   {form->Button8, "Hole", 0}};
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->Caption(), b.caption);
        EXPECT_EQ(b.button->AccessKey(), b.key);
    }
    EXPECT_EQ(form->Panel3->Caption(), "Else");
    EXPECT_EQ(form->GroupBox1->Caption(), "Sample");
}

// Sizes are checked in pixels, as font().pixelSize() reports them; Panel8 is the only control with
// a different face.
TEST_F(Form1Start, FontsFollowTheFormDescription)
{
    const struct {
        QWidget* control;
        const char* face;
        int pixels;
    } cases[] = {
        {form, "ＭＳ Ｐゴシック", 12},     {form->Panel1, "ＭＳ Ｐゴシック", 16},
        {form->SpinEdit1, "ＭＳ Ｐゴシック", 16}, {form->Button1, "ＭＳ Ｐゴシック", 13},
        {form->Panel3, "ＭＳ Ｐゴシック", 13},    {form->Panel4, "ＭＳ Ｐゴシック", 13},
        {form->RadioGroup1, "ＭＳ Ｐゴシック", 13}, {form->SpinEdit8, "ＭＳ Ｐゴシック", 16},
        {form->Panel8, "Times New Roman", 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.control->font().family(), QString::fromUtf8(c.face));
        EXPECT_EQ(c.control->font().pixelSize(), c.pixels);
    }
    // The substitution makes the Japanese face an installed one.
    EXPECT_EQ(QFontInfo(form->Panel1->font()).family(), QStringLiteral("IPAPGothic"));
}

// Desktops match the running window to its menu entry by this name.
TEST_F(Form1Start, TheApplicationAnnouncesItsDesktopFileName)
{
    // ApplicationTitle is not the window title: in this test program it is ui_tests.
    PrepareApplication();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.gyrandel.gyrandel3"));
    EXPECT_EQ(ApplicationTitle(), "ui_tests");
}

TEST_F(Form1Start, PicturesAreTheLogoAndTheIcon)
{
    // The logo is 76 by 21, narrower than the 93 by 21 Image1 that shows it.
    const QImage logo = form->Image1->Picture();
    ASSERT_EQ(logo.size(), QSize(76, 21));
    int blue = 0;
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x) {
            // The mask drops the alpha byte, so only the colour is compared: every pixel must be
            // pure blue or pure white.
            const QRgb p = logo.pixel(x, y) & 0xFFFFFF;
            EXPECT_TRUE(p == 0x0000FF || p == 0xFFFFFF) << x << ',' << y;
            blue += p == 0x0000FF ? 1 : 0;
        }
    // More than 100 blue pixels shows that the logo is drawn rather than blank white; its
    // bottom-left corner is white.
    EXPECT_GT(blue, 100);
    EXPECT_EQ(logo.pixel(0, 20) & 0xFFFFFF, 0xFFFFFFu);

    // DrawIcon builds the 48 by 48 icon, and the form must have a window icon set.
    const PixelBuffer icon = DrawIcon();
    ASSERT_EQ(icon.width(), 48);
    ASSERT_EQ(icon.height(), 48);
    EXPECT_EQ(icon.at(0, 0), 0u);
    EXPECT_FALSE(form->windowIcon().isNull());
}

// Tab visits the fields, the checked items and the buttons of the visible
// panels in their order; the slow factor is skipped.
TEST_F(Form1Start, TabFollowsTheKeyboardOrder)
{
    // Presses Tab from wherever the focus is, the given number of times, and records where the
    // focus lands after each press.
    const auto walk = [&](std::size_t steps) {
        std::vector<QWidget*> visited;
        for (std::size_t i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.push_back(QApplication::focusWidget());
        }
        return visited;
    };
    // The walk starts in G1. The slow factor is not visited, each radio group contributes only its
    // checked button, and after e&Xit the order wraps back to G1.
    const std::vector<QWidget*> mainPanel = {form->SpinEdit2,           form->SpinEdit5, form->SpinEdit3,
                                             form->SpinEdit6,           form->RadioGroup6->Button(0),
                                             form->Button6,             form->Button1,   form->Button4,
                                             form->Button3,             form->Button2,   form->SpinEdit1};
    EXPECT_EQ(walk(mainPanel.size()), mainPanel);

    // Makes item 1 the checked one in RadioGroup4, so Tab must land on that group's Button(1).
    form->RadioGroup4->SetItemIndex(1);
    QTest::mouseClick(form->Panel3, Qt::LeftButton);
    ASSERT_TRUE(form->Panel4->isVisible());
    // From e&Xit, the last main control, Tab enters Panel4 even though it stands left of Panel1,
    // and then returns to G1.
    form->Button2->setFocus();
    const std::vector<QWidget*> secondPanel = {form->RadioGroup1->Button(0), form->RadioGroup4->Button(1),
                                               form->RadioGroup5->Button(0), form->RadioGroup3->Button(0),
                                               form->RadioGroup2->Button(1), form->Button5,
                                               form->SpinEdit8,              form->Button9,
                                               form->SpinEdit1};
    EXPECT_EQ(walk(secondPanel.size()), secondPanel);
}

TEST_F(Form1Start, ElseTogglesTheSecondPanelAndHideHidesIt)
{
    // Each click on the Else panel toggles Panel4. When shown, it sits at its form position
    // between the drawing area and Panel1.
    QTest::mouseClick(form->Panel3, Qt::LeftButton);
    EXPECT_TRUE(form->Panel4->isVisible());
    EXPECT_EQ(form->Panel4->geometry(), QRect(416, 0, 112, 453));
    QTest::mouseClick(form->Panel3, Qt::LeftButton);
    EXPECT_FALSE(form->Panel4->isVisible());

    // A double click while the panel is hidden ends with it shown.
    DoubleClick(form->Panel3);
    EXPECT_TRUE(form->Panel4->isVisible());

    // &Hide hides the panel that Else showed.
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    EXPECT_FALSE(form->Panel4->isVisible());
}

TEST_F(Form1Start, ShownAgainTheSecondPanelStandsLeftOfTheMainPanel)
{
    // Resized while Panel4 is hidden, so showing it places the panels by the current size: Panel1
    // at 800 - 104 = 696, Panel4 at 696 - 112 = 584, both as tall as the 500-pixel client area.
    form->resize(800, 500);
    QTest::mouseClick(form->Panel3, Qt::LeftButton);
    EXPECT_EQ(form->Panel1->geometry(), QRect(696, 0, 104, 500));
    EXPECT_EQ(form->Panel4->geometry(), QRect(584, 0, 112, 500));
}

TEST_F(Form1Start, AccessKeysOfTheHiddenPanelDoNothing)
{
    int samples = 0;
    // The counter replaces the se&T handler, so no sample is ever applied.
    form->Button9->OnClick = [&](QObject*) { ++samples; };
    form->SpinEdit1->setFocus();
    // With Panel4 hidden, Alt+H and Alt+T reach no button: the panel stays hidden and no click is
    // counted.
    alt(Qt::Key_H);
    alt(Qt::Key_T);
    EXPECT_FALSE(form->Panel4->isVisible());
    EXPECT_EQ(samples, 0);

    QTest::mouseClick(form->Panel3, Qt::LeftButton);
    form->SpinEdit1->setFocus();
    // Once Panel4 is visible its access keys work. Alt+T clicks se&T once, Alt+H hides the panel,
    // and the focus stays in G1 because it was outside the hidden panel.
    alt(Qt::Key_T);
    EXPECT_EQ(samples, 1);
    alt(Qt::Key_H);
    EXPECT_FALSE(form->Panel4->isVisible());
    EXPECT_TRUE(form->SpinEdit1->hasFocus());
}

TEST_F(Form1Start, ExitClosesTheWindow)
{
    // Without this, closing the only window would quit the application that the remaining tests
    // share.
    QApplication::setQuitOnLastWindowClosed(false);
    form->SpinEdit1->setFocus();
    // Alt+X, e&Xit's access key, closes the window, which is then no longer visible.
    alt(Qt::Key_X);
    EXPECT_FALSE(form->isVisible());
}

} // namespace
} // namespace gyr::test
