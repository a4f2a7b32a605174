// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AccessKeys.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Panel.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "system/Errors.h"

#include "support/Mouse.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sizes and shows the window, then waits until it is the active window, so that the mouse and key
// events sent later reach widgets that can hold the focus. A failed wait counts as a test failure,
// but the window is still returned.
QWidget* ShownWindow(QWidget& window)
{
    window.resize(300, 200);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    return &window;
}

// ---- Radio group ----

TEST(RadioGroup, ColumnsAreFilledFromTopToBottom)
{
    QWidget window;
    auto* group = new TRadioGroup(&window);
    group->setGeometry(7, 4, 90, 73);
    group->SetColumns(2);
    group->SetItems({"1", "2", "3", "6", "9", "18"});
    ShownWindow(window);
    // With six items in two columns, items 0 to 2 fill the first column and items 3 to 5 the
    // second. For example, item 4 lies right of item 0 and shares its row with item 1 (4 % 3 = 1).
    const QPoint origin = group->Button(0)->pos();
    for (int i = 0; i < 6; ++i) {
        const QPoint p = group->Button(i)->pos();
        EXPECT_EQ(p.x() > origin.x(), i >= 3) << i;        // second column from the fourth item
        EXPECT_EQ(p.y(), group->Button(i % 3)->pos().y()); // rows shared by both columns
    }
    // Within a column the rows run downward, evenly spaced: the gap from item 0 to item 1 equals
    // the gap from item 1 to item 2.
    EXPECT_LT(group->Button(0)->y(), group->Button(1)->y());
    EXPECT_LT(group->Button(1)->y(), group->Button(2)->y());
    EXPECT_EQ(group->Button(1)->y() - group->Button(0)->y(), group->Button(2)->y() - group->Button(1)->y());
}

TEST(RadioGroup, ItemIndexWritesClampAndTheItemTextFollowsTheCheck)
{
    QWidget window;
    auto* group = new TRadioGroup(&window);
    group->SetItems({"640*480", "800*600", "1024*768", "1280*960"});
    const struct {
        std::int32_t write, index;
        const char* text;
    } cases[] = {{1, 1, "800*600"}, {3, 3, "1280*960"}, {7, 3, "1280*960"}, {0, 0, "640*480"}};
    for (const auto& c : cases) {
        group->SetItemIndex(c.write);
        EXPECT_EQ(group->ItemIndex(), c.index) << c.write;
        EXPECT_EQ(group->ItemText(), c.text) << c.write;
        int checked = 0;
        for (int i = 0; i < 4; ++i)
            checked += group->Button(i)->isChecked() ? 1 : 0;
        EXPECT_EQ(checked, 1);
    }
    // A negative write, -1 or -5, clears the check whatever was checked before. With nothing
    // checked, ItemText throws EListError instead of returning text.
    for (const std::int32_t none : {-1, -5}) {
        // Item 2 is checked first, so each negative write has a check to clear.
        group->SetItemIndex(2);
        group->SetItemIndex(none);
        EXPECT_EQ(group->ItemIndex(), -1);
        EXPECT_THROW(group->ItemText(), gyr::EListError);
    }
}

TEST(RadioGroup, ClicksAndArrowKeysCheckItemsRoundTheGroup)
{
    QWidget window;
    auto* group = new TRadioGroup(&window);
    group->setGeometry(8, 4, 97, 105);
    group->SetItems({"a", "b", "c"});
    group->SetItemIndex(0);
    ShownWindow(window);
    // The click both checks the button and gives it the focus, so the arrow keys below start from
    // item 2.
    QTest::mouseClick(group->Button(2), Qt::LeftButton);
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_TRUE(group->Button(2)->hasFocus());
    const struct {
        Qt::Key key;
        std::int32_t index;
    } steps[] = {{Qt::Key_Down, 0}, {Qt::Key_Right, 1}, {Qt::Key_Up, 0}, {Qt::Key_Left, 2}};
    for (const auto& s : steps) {
        // Each key goes to whichever widget holds the focus now, because every step moves the
        // focus to the newly checked button.
        QTest::keyClick(QApplication::focusWidget(), s.key);
        EXPECT_EQ(group->ItemIndex(), s.index);
        EXPECT_TRUE(group->Button(s.index)->hasFocus());
    }
}

// ---- Panel and image ----

struct PanelEvents {
    // Each handler call appends one entry in order, so tests can compare both which events fired
    // and their sequence.
    std::vector<std::string> log;
    // Replaces the panel's OnClick and OnDblClick handlers. The lambdas capture this, so the
    // PanelEvents must stay alive while the panel can still fire them.
    void watch(TPanel& panel)
    {
        panel.OnClick = [this](QObject*) { log.push_back("click"); };
        panel.OnDblClick = [this](QObject*) { log.push_back("dblclick"); };
    }
};

TEST(Panel, ClickAndDoubleClickAndNoFocus)
{
    QWidget window;
    auto* field = new TSpinEdit(&window);
    field->setGeometry(150, 10, 49, 26);
    auto* panel = new TPanel(&window);
    panel->setGeometry(8, 8, 41, 25);
    PanelEvents events;
    events.watch(*panel);
    ShownWindow(window);
    // The field holds the focus before the click, so the test can show that clicking the panel
    // does not take it.
    field->setFocus();

    QTest::mouseClick(panel, Qt::LeftButton);
    EXPECT_EQ(events.log, (std::vector<std::string>{"click"}));
    EXPECT_TRUE(field->hasFocus());

    events.log.clear();
    // A double click reports a click first and then the double click, not two clicks.
    gyr::test::DoubleClick(panel);
    EXPECT_EQ(events.log, (std::vector<std::string>{"click", "dblclick"}));

    events.log.clear();
    QTest::mousePress(panel, Qt::LeftButton);
    // The point (60, 60) lies outside the panel's 41 by 25 size, so this press-and-release is no
    // click. The right-button click below fires nothing either.
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(60, 60));  // released outside
    QTest::mouseClick(panel, Qt::RightButton);
    EXPECT_TRUE(events.log.empty());
}

// A panel hidden while one of its controls holds the focus leaves the focus
// on its window, where a key changes nothing; a panel that does not hold the
// focus leaves it where it is.
TEST(Panel, HidingItWithTheFocusInsideLeavesTheFocusOnTheWindow)
{
    QWidget window;
    auto* outside = new TSpinEdit(&window);
    outside->setGeometry(8, 8, 49, 26);
    auto* panel = new TPanel(&window);
    panel->setGeometry(100, 0, 112, 150);
    auto* inside = new TSpinEdit(panel);
    inside->setGeometry(8, 8, 49, 26);
    ShownWindow(window);

    // With the focus outside the panel, hiding the panel leaves the focus where it is.
    outside->setFocus();
    panel->hide();
    EXPECT_TRUE(outside->hasFocus());

    panel->show();
    inside->setFocus();
    panel->hide();
    EXPECT_EQ(QApplication::focusWidget(), &window);
    QTest::keyClick(&window, Qt::Key_Tab);
    EXPECT_TRUE(outside->hasFocus());
}

TEST(Image, TakesTheMouseSoOnlyThePanelsFrameAnswers)
{
    QWidget window;
    auto* panel = new TPanel(&window);
    panel->setGeometry(8, 8, 97, 25);
    auto* image = new TImage(panel);
    // The image covers the whole panel except a 2-pixel border on every side (2..95 of 97 across,
    // 2..23 of 25 down), so only that border is the panel's own surface.
    image->setGeometry(2, 2, 93, 21);
    PanelEvents events;
    events.watch(*panel);
    ShownWindow(window);

    // Neither a double nor a single click on the image reaches the panel's handlers.
    gyr::test::DoubleClick(image);
    QTest::mouseClick(image, Qt::LeftButton);
    EXPECT_TRUE(events.log.empty());
    // The point (1, 12) lies in the left border strip, just left of the image, which starts at x =
    // 2.
    gyr::test::DoubleClick(panel, QPoint(1, 12));
    EXPECT_EQ(events.log, (std::vector<std::string>{"click", "dblclick"}));
}

TEST(Image, ShowsThePictureCentredWithItsBottomLeftColourTransparent)
{
    QWidget window;
    window.setStyleSheet("background: #336699");
    auto* image = new TImage(&window);
    // A 4 by 2 picture in a 12 by 6 image is centred at offset ((12 - 4) / 2, (6 - 2) / 2) = (4,
    // 2), so picture pixel (1, 0) is shown at (5, 2).
    image->setGeometry(0, 0, 12, 6);
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Only this top-row pixel is blue. The bottom-left pixel (0, 1) stays white, so white is the
    // colour shown as transparent.
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    image->SetPicture(picture);
    ShownWindow(window);
    const QImage shown = image->grab().toImage();
    // Masking with 0xFFFFFF drops the alpha byte, so only the RGB value is compared.
    EXPECT_EQ(shown.pixel(4 + 1, 2 + 0) & 0xFFFFFF, 0x0000FFu);   // the mark, centred
    EXPECT_EQ(shown.pixel(4 + 0, 2 + 0) & 0xFFFFFF, 0x336699u);   // white shows the ground
}

// ---- Push button and access keys ----

class ButtonWindow {
public:
    // Builds the window the Button tests share. It holds a spin field set to 38 within 10..144,
    // three TButtons (two with an & letter, one of them inside a child widget), a radio button and
    // a plain QPushButton. Only the three TButtons are given to AccessKeys.
    ButtonWindow()
    {
        window.resize(300, 200);
        field = new TSpinEdit(&window);
        field->setGeometry(8, 8, 49, 26);
        field->SetMinValue(10);
        field->SetMaxValue(144);
        field->SetValue(38);
        draw = makeButton(&window, "&Draw", {8, 40, 41, 25});
        inner = new QWidget(&window);
        inner->setGeometry(100, 0, 120, 120);
        // Hide sits inside inner, so a test can hide its parent rather than the button itself.
        hide = makeButton(inner, "&Hide", {4, 4, 41, 25});
        plain = makeButton(&window, "C Pos", {8, 80, 41, 25});
        radio = new QRadioButton(QStringLiteral("in"), &window);
        radio->setGeometry(8, 120, 60, 20);
        // A plain push button is not one of the window's access-key buttons
        // (an access-key lookup that took it for one would read past it).
        foreign = new QPushButton(QStringLiteral("Other"), &window);
        foreign->setGeometry(200, 150, 60, 25);
        // Clicks on the plain push button are logged as "foreign", so an access key that wrongly
        // clicked it would show up in clicks.
        QObject::connect(foreign, &QPushButton::clicked, [this] { clicks.push_back("foreign"); });
        // The buttons in this list are the ones whose access letters the window answers to.
        keys = new gyr::AccessKeys(window, {draw, hide, plain});
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    TButton* makeButton(QWidget* parent, const char* caption, QRect geometry)
    {
        auto* button = new TButton(parent);
        button->setGeometry(geometry);
        button->SetCaption(caption);
        // Each click checks that the sender's caption is this button's caption, then logs the
        // caption with its & kept, so tests expect entries such as "&Draw".
        button->OnClick = [this, caption](QObject* sender) {
            EXPECT_EQ(static_cast<TButton*>(sender)->Caption(), caption);
            clicks.push_back(caption);
        };
        return button;
    }

    QWidget window;
    TSpinEdit* field = nullptr;
    TButton* draw = nullptr;
    QWidget* inner = nullptr;
    TButton* hide = nullptr;
    TButton* plain = nullptr;
    QRadioButton* radio = nullptr;
    QPushButton* foreign = nullptr;
    gyr::AccessKeys* keys = nullptr;
    std::vector<std::string> clicks;
};

TEST(Button, MouseSpaceAndEnterClick)
{
    ButtonWindow w;
    // The letter after & is the access key ('D' from "&Draw"). A caption without & has key 0.
    EXPECT_EQ(w.draw->AccessKey(), 'D');
    EXPECT_EQ(w.plain->AccessKey(), 0);
    QTest::mouseClick(w.draw, Qt::LeftButton);
    EXPECT_TRUE(w.draw->hasFocus());
    QTest::keyClick(w.draw, Qt::Key_Space);
    QTest::keyClick(w.draw, Qt::Key_Return);
    QTest::keyClick(w.draw, Qt::Key_Enter);
    // The mouse click, Space, Return and Enter each click once, giving four entries.
    EXPECT_EQ(w.clicks, (std::vector<std::string>{"&Draw", "&Draw", "&Draw", "&Draw"}));
}

TEST(Button, AltAndTheLetterClicksWithoutMovingTheFocus)
{
    ButtonWindow w;
    w.field->setFocus();
    w.field->selectAll();
    // Typing over the selected 38 leaves the text "5", below the minimum of 10, while the field
    // keeps the focus.
    QTest::keyClicks(w.field, "5");
    QTest::keyClick(w.field, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(w.clicks, (std::vector<std::string>{"&Draw"}));
    EXPECT_TRUE(w.field->hasFocus());
    EXPECT_EQ(w.field->Text(), "5");  // the field was not left, so not confirmed
    // Shift held together with Alt still triggers Hide's access key.
    QTest::keyClick(w.field, Qt::Key_H, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.clicks, (std::vector<std::string>{"&Draw", "&Hide"}));
}

TEST(Button, TheLetterAloneWorksOnlyWithTheFocusOnAButtonOrARadioButton)
{
    ButtonWindow w;
    w.field->setFocus();
    // With the focus in the spin field, a bare D is neither an access key nor accepted text, so
    // the text stays 38.
    QTest::keyClick(w.field, Qt::Key_D);
    EXPECT_TRUE(w.clicks.empty());
    EXPECT_EQ(w.field->Text(), "38");

    w.plain->setFocus();
    // With the focus on a button, even one with no access key, or on the radio button, a bare
    // letter clicks the matching button. The focus stays where it was.
    QTest::keyClick(w.plain, Qt::Key_D);
    w.radio->setFocus();
    QTest::keyClick(w.radio, Qt::Key_H);
    EXPECT_EQ(w.clicks, (std::vector<std::string>{"&Draw", "&Hide"}));
    EXPECT_TRUE(w.radio->hasFocus());

    // The same letter with Ctrl clicks nothing.
    QTest::keyClick(w.radio, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(w.clicks.size(), 2u);
}

TEST(Button, AccessKeysOfHiddenButtonsOrButtonsWithAHiddenParentDoNothing)
{
    ButtonWindow w;
    w.field->setFocus();
    // A hidden parent counts the same as a hidden button: Alt+H does nothing.
    w.inner->hide();
    QTest::keyClick(w.field, Qt::Key_H, Qt::AltModifier);
    w.draw->hide();
    QTest::keyClick(w.field, Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(w.clicks.empty());
    // Showing the parent again brings Hide's access key back.
    w.inner->show();
    QTest::keyClick(w.field, Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(w.clicks, (std::vector<std::string>{"&Hide"}));
}

TEST(Button, AccessKeysServeOnlyTheirOwnWindow)
{
    ButtonWindow w;
    QWidget otherWindow;
    auto* otherField = new TSpinEdit(&otherWindow);
    otherWindow.show();
    otherField->setFocus();
    // Alt+D in a different window does not reach this window's Draw button.
    QTest::keyClick(otherField, Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(w.clicks.empty());
}

} // namespace
