// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Hiding a panel that holds the keyboard focus ("Else", "&Hide", a double
// click on the series panel) leaves the focus on the window itself: the next
// key press changes no setting, Tab starts again at the first field, and the
// access keys keep working.

#include "support/Form1Fixture.h"
#include "support/Mouse.h"

#include <QRadioButton>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gyr::test {
namespace {

class HiddenPanelFocus : public Form1Test {
protected:
    // Every setting the keyboard could change: the fields' texts and the
    // groups' checked items.
    std::vector<std::string> settings() const
    {
        std::vector<std::string> all;
        for (const TSpinEdit* field : {form->SpinEdit4, form->SpinEdit1, form->SpinEdit2, form->SpinEdit5,
                                       form->SpinEdit3, form->SpinEdit6, form->SpinEdit8})
            all.push_back(field->Text());
        for (const TRadioGroup* group : {form->RadioGroup6, form->RadioGroup1, form->RadioGroup4, form->RadioGroup5,
                                         form->RadioGroup3, form->RadioGroup2, form->RadioGroup7})
            all.push_back(std::to_string(group->ItemIndex()));
        return all;
    }

    // Keys that change whatever field, group or button holds the focus.
    void pressSettingKeys()
    {
        for (const Qt::Key key : {Qt::Key_5, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right, Qt::Key_Backspace,
                                  Qt::Key_Space})
            QTest::keyClick(QApplication::focusWidget(), key);
    }

    void showSecondPanel()
    {
        QTest::mouseClick(form->Panel3, Qt::LeftButton);
        ASSERT_TRUE(form->Panel4->isVisible());
    }
};

TEST_F(HiddenPanelFocus, TheNextKeyChangesNoSettingAndTheKeyboardGoesOn)
{
    const struct {
        const char* how;
        std::function<void()> focusInPanel;  // by the mouse or by typing
        std::function<void()> hide;
        QWidget* hidden;
    } cases[] = {
        {"Else, the focus on a checked item",
         [&] { QTest::mouseClick(form->RadioGroup1->Button(0), Qt::LeftButton); },
         [&] { QTest::mouseClick(form->Panel3, Qt::LeftButton); }, form->Panel4},
        {"Alt+H, the focus in the sample number with typed text",
         [&] {
             QTest::mouseClick(form->SpinEdit8, Qt::LeftButton);
             QTest::keyClicks(form->SpinEdit8, "7");
         },
         [&] { alt(Qt::Key_H); }, form->Panel4},
        {"a click on Hide, which takes the focus at the press",
         [&] { QTest::mousePress(form->Button5, Qt::LeftButton); },
         [&] { QTest::mouseRelease(form->Button5, Qt::LeftButton); }, form->Panel4},
        {"a double click on the series panel, the focus on its group",
         [&] {
             DoubleClick(form->Panel5, QPoint(1, 12));
             QTest::mouseClick(form->RadioGroup7->Button(0), Qt::LeftButton);
         },
         [&] { DoubleClick(form->Panel8, QPoint(3, 77)); }, form->Panel8},
    };
    int draws = 0;
    form->Button1->OnClick = [&](QObject*) { ++draws; };
    for (const auto& c : cases) {
        form->SpinEdit1->setFocus(Qt::TabFocusReason);
        if (c.hidden == form->Panel4)
            showSecondPanel();
        c.focusInPanel();
        ASSERT_TRUE(c.hidden->isAncestorOf(QApplication::focusWidget())) << c.how;
        c.hide();
        ASSERT_FALSE(c.hidden->isVisible()) << c.how;

        EXPECT_EQ(QApplication::focusWidget(), form) << c.how;
        const std::vector<std::string> before = settings();
        pressSettingKeys();
        EXPECT_EQ(settings(), before) << c.how;
        EXPECT_TRUE(form->isVisible()) << c.how;

        const int drawsBefore = draws;
        alt(Qt::Key_D);
        EXPECT_EQ(draws, drawsBefore + 1) << c.how;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), form->SpinEdit1) << c.how;
        EXPECT_EQ(form->SpinEdit1->selectedText(), QString::fromStdString(form->SpinEdit1->Text())) << c.how;
    }
}

// The window keeps the focus itself when it is left for another window and
// comes back.
TEST_F(HiddenPanelFocus, TheWindowKeepsTheFocusWhenItIsActivatedAgain)
{
    showSecondPanel();
    QTest::mouseClick(form->SpinEdit8, Qt::LeftButton);
    QTest::mouseClick(form->Panel3, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), form);

    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(QApplication::focusWidget(), form);
}

} // namespace
} // namespace gyr::test
