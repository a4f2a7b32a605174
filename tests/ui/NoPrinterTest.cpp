// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Printing on a system without printers: this process is pointed at a print
// service that does not exist before anything asks for a printer, so the
// system has no printer and no default printer here.
#include "printing/Printer.h"
#include "system/Errors.h"

#include "support/Form1Fixture.h"
#include "support/ModalBox.h"

#include <QByteArray>
#include <QPrinterInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace gyr {
namespace {

class NoPrinter : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qputenv("CUPS_SERVER", QByteArray("/nonexistent/gyr-no-print-service.sock")); }
};

TEST_F(NoPrinter, ThePrinterObjectHasNoDefaultPrinterToTake)
{
    ASSERT_TRUE(QPrinterInfo::defaultPrinter().isNull());
    Printer printer;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            printer.setLandscape();
            ADD_FAILURE() << "no error";
        } catch (const EPrinter& e) {
            EXPECT_STREQ(e.what(), "デフォルト プリンタが存在しません");
        }
    }
    EXPECT_FALSE(printer.printing());
    EXPECT_EQ(printer.printerName(), "");
}

TEST_F(NoPrinter, AConfirmedPrintShowsThatThereIsNoDefaultPrinterAndLeavesSlowAtOne)
{
    test::Form1Window window;
    window.form().SpinEdit4->SetValue(30);
    test::BoxSeen error;
    test::ModalBoxWatcher watcher({[](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); },
                                   [&](QMessageBox& box) {
                                       error = test::Describe(box);
                                       box.accept();
                                   }});
    QTest::mouseClick(window.form().Button3, Qt::LeftButton);
    EXPECT_EQ(watcher.handled(), 2);
    EXPECT_EQ(error.text, QStringLiteral("デフォルト プリンタが存在しません."));
    EXPECT_EQ(error.icon, QMessageBox::Critical);
    EXPECT_EQ(window.form().SpinEdit4->Text(), "1");
}

} // namespace
} // namespace gyr
