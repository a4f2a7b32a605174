// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErrorDisplay.h"
#include "platform/SpinEdit.h"
#include "system/Errors.h"

#include "support/ModalBoxes.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ErrorDisplay, ShowsTheMessageWithAFullStopUnderTheApplicationTitle)
{
    const struct {
        std::function<void()> fail;
        QString shown;
    } cases[] = {
        {[] { throw gyr::EDivByZero(); }, QString::fromUtf8("ゼロによる除算.")},
        {[] { throw gyr::EConvertError("5x"); }, QString::fromUtf8("'5x' は整数ではありません.")},
        {[] { throw std::runtime_error("Printing failed."); }, QStringLiteral("Printing failed.")},
    };
    // Each case gets its own ModalBoxes, so seen() holds only the boxes from that case.
    for (const auto& c : cases) {
        gyr::test::ModalBoxes boxes;
        bool after = false;
        // Guarded runs the work and turns a thrown exception into one critical box with a single
        // OK button. The work's statements after the throw do not run.
        gyr::Guarded([&] {
            c.fail();
            after = true;
        });
        EXPECT_FALSE(after);  // the work ends at the error
        ASSERT_EQ(boxes.seen().size(), 1u);
        const auto& box = boxes.seen().front();
        EXPECT_EQ(box.text, c.shown);
        // The title is compared with ApplicationTitle rather than a fixed string, because it
        // depends on the program file's name.
        EXPECT_EQ(box.title.toStdString(), gyr::ApplicationTitle());
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.buttonCount, 1);
        EXPECT_TRUE(box.okButton);
    }
}

TEST(ErrorDisplay, TitleIsTheProgramFileNameUpToItsFirstDot)
{
    // Cut at its first dot, the test program's file name is "platform_widget_tests".
    EXPECT_EQ(gyr::ApplicationTitle(), "platform_widget_tests");
}

// A write that fires a failing change handler: the box shows once, for the
// handler only, and the work that wrote carries on.
TEST(ErrorDisplay, AnErrorInAChangeHandlerEndsOnlyThatHandler)
{
    TSpinEdit first;
    TSpinEdit second;
    for (TSpinEdit* spin : {&first, &second}) {
        spin->SetMinValue(10);
        spin->SetMaxValue(144);
        spin->SetValue(38);
    }
    int handlerSteps = 0;
    // The handler throws on every call. handlerSteps shows that it ran only once, for the one
    // write to first.
    first.OnChange = [&](QObject*) {
        ++handlerSteps;
        throw gyr::EDivByZero();
    };
    gyr::test::ModalBoxes boxes;
    std::vector<std::string> steps;
    gyr::Guarded([&] {
        // The value is stored, giving text "20", even though the change handler failed, and the
        // work goes on to the next write.
        first.SetValue(20);
        steps.push_back("first written");
        second.SetValue(30);
        steps.push_back("second written");
    });
    EXPECT_EQ(handlerSteps, 1);
    EXPECT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(steps, (std::vector<std::string>{"first written", "second written"}));
    EXPECT_EQ(first.Text(), "20");
    EXPECT_EQ(second.Text(), "30");
}

} // namespace
