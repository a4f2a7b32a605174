// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/Printer.h"
#include "support/Form1Fixture.h"
#include "support/KeptAlive.h"
#include "support/ModalBox.h"
#include "support/PrintQueue.h"

#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace gyr {
namespace {

// The name the starting settings give, which is used as the print job's title and the spooled
// file's name.
constexpr const char* kDefaultName = "S110038020_10000.bmp";

// Finds a message box button by its shown text, or returns nullptr when no button has that text.
QAbstractButton* ButtonNamed(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* b : box.buttons())
        if (b->text() == text)
            return b;
    return nullptr;
}

class PrintCommand : public test::PrintQueueTest {
protected:
    // Each test gets a fresh window from the window member.
    TForm1& form() { return window.form(); }
    void clickPrint() { QTest::mouseClick(form().Button3, Qt::LeftButton); }

    test::Form1Window window;
};

TEST_F(PrintCommand, AConfirmedPrintPutsOneLandscapePageInTheQueueUnderThePictureName)
{
    // Removed first, so a file left by an earlier run cannot pass for this print's output.
    std::filesystem::remove(test::PdfFileFor(kDefaultName));
    const auto before = test::PrintJobs();
    form().SpinEdit4->SetValue(30);
    std::vector<std::string> slowWhilePrinting;
    // Records the slow factor's text on every change. A confirmed print changes it twice: down to
    // 1 for the page, then back to the user's 30.
    form().SpinEdit4->OnChange = [&](QObject*) { slowWhilePrinting.push_back(form().SpinEdit4->Text()); };
    test::BoxSeen asked;
    test::ModalBoxWatcher watcher([&](QMessageBox& box) {
        asked = test::Describe(box);
        // Return takes the box's default answer, which confirms the print.
        QTest::keyClick(&box, Qt::Key_Return);
    });
    clickPrint();
    EXPECT_EQ(watcher.handled(), 1);
    EXPECT_EQ(asked.caption, QStringLiteral("確認"));
    EXPECT_EQ(asked.text, "Print OK");
    EXPECT_EQ(slowWhilePrinting, (std::vector<std::string>{"1", "30"}));

    test::ExpectOneLandscapePagePrinted(before, kDefaultName);
}

TEST_F(PrintCommand, AnyAnswerButOkPrintsNothingAndChangesNothing)
{
    // Three ways of declining the confirmation box: its Cancel button, Escape, and closing the
    // box.
    const std::vector<std::pair<const char*, test::ModalBoxWatcher::Action>> answers = {
        {"キャンセル", [](QMessageBox& box) { QTest::mouseClick(ButtonNamed(box, QStringLiteral("キャンセル")), Qt::LeftButton); }},
        {"Esc", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
        {"close box", [](QMessageBox& box) { box.close(); }},
    };
    form().SpinEdit4->SetValue(30);
    int slowChanges = 0;
    // Counts every change. A print that is not confirmed must never touch the slow factor, whereas
    // a confirmed one changes it twice.
    form().SpinEdit4->OnChange = [&](QObject*) { ++slowChanges; };
    // Taken once for all three answers, so the queue must stay the same across the whole loop.
    const auto before = test::PrintJobs();
    for (const auto& [what, answer] : answers) {
        test::ModalBoxWatcher watcher(answer);
        clickPrint();
        EXPECT_EQ(watcher.handled(), 1) << what;
        EXPECT_EQ(test::PrintJobs(), before) << what;
        EXPECT_EQ(slowChanges, 0) << what;
        EXPECT_EQ(form().SpinEdit4->Text(), "30") << what;
    }
}

TEST_F(PrintCommand, APageWhoseDrawingFailsIsThrownAwayAndTheNextPrintWorks)
{
    const auto before = test::PrintJobs();
    // With a maximum of 0, drawing the page divides by zero.
    form().SpinEdit3->SetMaxValue(0); // the pen hole is divided by the hole max
    form().SpinEdit4->SetValue(30);
    test::BoxSeen error;
    // Two boxes in order: the confirmation, answered with Return, then the error, whose text and
    // icon are kept.
    test::ModalBoxWatcher failing({[](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); },
                                   [&](QMessageBox& box) {
                                       error = test::Describe(box);
                                       box.accept();
                                   }});
    clickPrint();
    EXPECT_EQ(failing.handled(), 2);
    EXPECT_EQ(error.text, QStringLiteral("浮動小数点数のゼロ除算."));
    // After a failed page the slow factor stays at 1, unlike a print called off with Escape, which
    // puts 30 back.
    EXPECT_EQ(form().SpinEdit4->Text(), "1");
    EXPECT_EQ(test::PrintJobs(), before) << "nothing of the failed page is printed";

    // Back to a working maximum, so the second print draws its page. A single box afterwards shows
    // the printer was freed by the failure.
    form().SpinEdit3->SetMaxValue(10);
    test::ModalBoxWatcher confirming([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    clickPrint();
    EXPECT_EQ(confirming.handled(), 1) << "no error box: the printer is not left printing";
    EXPECT_EQ(test::WaitForNewJobsDone(before).size(), 1u);
    // Removes the spooled file so later tests start without it.
    std::filesystem::remove(test::PdfFileFor(kDefaultName));
}

// A print called off by Escape while its page is drawn or written sends
// nothing to the printer, puts the slow factor back, and leaves the printer
// free for the next print.
TEST_F(PrintCommand, EscapeDuringAPrintSendsNothingToThePrinter)
{
    const auto before = test::PrintJobs();
    // A slow factor other than 1, so the check after the print shows whether it was put back.
    form().SpinEdit4->SetValue(30);
    // G3 typed: 20,513,160 points on the page.
    form().SpinEdit5->SetText("2999");
    // Confirms the print. The Escape is then pressed while the page is drawn or written, not at
    // the confirmation box.
    test::ModalBoxWatcher confirming([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    test::WhileKeptAlive during([&] { QTest::keyClick(form().windowHandle(), Qt::Key_Escape); });
    clickPrint();
    ASSERT_TRUE(during.ran());
    EXPECT_EQ(confirming.handled(), 1) << "no error box for a print called off";
    EXPECT_EQ(form().SpinEdit4->Text(), "30");
    // The printer is not left printing, so the next print can start.
    EXPECT_FALSE(ThePrinter().printing());
    EXPECT_EQ(test::PrintJobs(), before) << "nothing of the page called off is printed";
}

} // namespace
} // namespace gyr
