// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ConfirmDialog.h"

#include "support/ModalBox.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace gyr {
namespace {

using test::BoxSeen;
using test::ModalBoxWatcher;

// A named way to answer the box, and the result ConfirmOkCancel should return for it.
struct AnswerCase {
    const char* name;
    std::function<void(QMessageBox&)> answer;
    bool expected;
};

// Finds a button by its visible text, or returns nullptr when none matches.
QAbstractButton* ButtonNamed(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* b : box.buttons())
        if (b->text() == text)
            return b;
    return nullptr;
}

TEST(ConfirmDialog, OnlyOkAnswersYes)
{
    const AnswerCase cases[] = {
        {"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, true},
        {"click OK", [](QMessageBox& box) { QTest::mouseClick(ButtonNamed(box, "OK"), Qt::LeftButton); }, true},
        {"Esc", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
        {"click キャンセル",
         [](QMessageBox& box) { QTest::mouseClick(ButtonNamed(box, QStringLiteral("キャンセル")), Qt::LeftButton); },
         false},
        {"close box", [](QMessageBox& box) { box.close(); }, false},
    };
    for (const auto& c : cases) {
        // The watcher applies the answer to the modal box that ConfirmOkCancel opens. handled()
        // counts the boxes it saw.
        ModalBoxWatcher watcher(c.answer);
        EXPECT_EQ(ConfirmOkCancel(nullptr, "Print OK"), c.expected) << c.name;
        // Each call must open exactly one box.
        EXPECT_EQ(watcher.handled(), 1) << c.name;
    }
}

TEST(ConfirmDialog, AsksWithTheConfirmationCaptionIconAndButtonsInTheMiddleOfTheScreen)
{
    BoxSeen seen;
    QPushButton* defaultButton = nullptr;
    QRect frame;
    // Records caption, text, icon, buttons and frame while the box is open, then rejects it so the
    // call returns.
    ModalBoxWatcher watcher([&](QMessageBox& box) {
        seen = test::Describe(box);
        defaultButton = box.defaultButton();
        frame = box.frameGeometry();
        if (defaultButton)
            seen.buttons << "default:" + defaultButton->text();
        box.reject();
    });
    // A shown parent, so that centring on the parent can be told apart from centring on the
    // screen.
    QWidget parent;
    parent.setGeometry(0, 0, 200, 100);
    parent.show();
    ConfirmOkCancel(&parent, "Print OK");
    EXPECT_EQ(seen.caption, QStringLiteral("確認"));
    EXPECT_EQ(seen.text, "Print OK");
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, (QStringList{"OK", QStringLiteral("キャンセル"), "default:OK"}));
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // A tolerance of 2 pixels in summed x and y distance.
    EXPECT_LE((frame.center() - screenCentre).manhattanLength(), 2) << "centred on the screen, not on its parent";
}

} // namespace
} // namespace gyr
