// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/Printer.h"
#include "system/Errors.h"

#include "support/PrintQueue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace gyr {
namespace {

using test::PrintQueueTest;

std::string UniqueTitle(const char* what)
{
    // The process id makes the title unique to this test run. The .bmp ending is part of the title
    // text.
    return std::string("gyr-") + what + "-" + std::to_string(::getpid()) + ".bmp";
}

void DrawCross(Surface& page, int width, int height)
{
    page.setPenColour(kBlack);
    page.setPenWidth(10);
    page.moveTo(0, 0);
    page.lineTo(width, height);
    page.moveTo(width, 0);
    page.lineTo(0, height);
}

using PrinterQueue = PrintQueueTest;

TEST_F(PrinterQueue, PrintsOneLandscapePageUnderItsTitleOnTheDefaultPrinter)
{
    const std::string title = UniqueTitle("page");
    // Any PDF left from an earlier run under this title is removed, so only a new one can pass the
    // check.
    std::filesystem::remove(test::PdfFileFor(title));
    const auto before = test::PrintJobs();

    Printer printer;
    printer.setLandscape();
    // The default printer here is the PDF printer that the test queue sets up.
    EXPECT_EQ(printer.printerName(), test::kPdfPrinter);
    printer.setTitle(title);
    printer.beginDoc();
    EXPECT_TRUE(printer.printing());
    EXPECT_GT(printer.pageWidth(), printer.pageHeight()) << "landscape";
    DrawCross(printer.canvas(), printer.pageWidth(), printer.pageHeight());
    printer.endDoc();
    EXPECT_FALSE(printer.printing());

    test::ExpectOneLandscapePagePrinted(before, title);
}

TEST_F(PrinterQueue, AnAbandonedDocumentPrintsNothingAndTheNextOnePrints)
{
    const auto before = test::PrintJobs();
    Printer printer;
    printer.setLandscape();
    printer.setTitle(UniqueTitle("abandoned"));
    printer.beginDoc();
    DrawCross(printer.canvas(), printer.pageWidth(), printer.pageHeight());
    printer.abortDoc();
    EXPECT_FALSE(printer.printing());
    // Abandoning the document adds no job to the queue.
    EXPECT_EQ(test::PrintJobs(), before);

    // The same Printer, used again after abortDoc, must print a normal document.
    const std::string title = UniqueTitle("after");
    printer.setLandscape();
    printer.setTitle(title);
    printer.beginDoc();
    DrawCross(printer.canvas(), printer.pageWidth(), printer.pageHeight());
    printer.endDoc();
    // Exactly one new job completes. Its PDF is removed afterwards.
    EXPECT_EQ(test::WaitForNewJobsDone(before).size(), 1u);
    std::filesystem::remove(test::PdfFileFor(title));
}

TEST_F(PrinterQueue, AnOpenDocumentRefusesAnotherAndAChangeOfOrientation)
{
    Printer printer;
    printer.setLandscape();
    printer.setTitle(UniqueTitle("busy"));
    printer.beginDoc();
    // Both calls are tried in turn while the document is open. Each must throw EPrinter with the
    // same message. abortDoc then closes the document.
    for (const auto& step : {std::function<void()>([&] { printer.setLandscape(); }),
                             std::function<void()>([&] { printer.beginDoc(); })}) {
        try {
            step();
            ADD_FAILURE() << "no error while printing";
        } catch (const EPrinter& e) {
            EXPECT_STREQ(e.what(), "現在印刷中です");
        }
    }
    printer.abortDoc();
}

TEST_F(PrinterQueue, AJobTheQueueRefusesIsAPrinterErrorAndEndsTheDocument)
{
    // The queue refuses jobs until the test ends, however it ends.
    if (!test::RunCommand(std::string("cupsreject ") + test::kPdfPrinter))
        GTEST_SKIP() << "the queue cannot be told to refuse jobs here";
    // The destructor tells the queue to accept jobs again on every way out of the test, including
    // failed assertions and exceptions.
    struct Accepting {
        ~Accepting() { test::RunCommand(std::string("cupsaccept ") + test::kPdfPrinter); }
    } accepting;
    const auto before = test::PrintJobs();

    Printer printer;
    printer.setLandscape();
    printer.setTitle(UniqueTitle("refused"));
    printer.beginDoc();
    DrawCross(printer.canvas(), printer.pageWidth(), printer.pageHeight());
    try {
        // endDoc must throw EPrinter, leave the printer no longer printing, and add no job.
        printer.endDoc();
        ADD_FAILURE() << "no error for a refused job";
    } catch (const EPrinter& e) {
        EXPECT_STREQ(e.what(), "選択したプリンタは有効ではありません");
    }
    EXPECT_FALSE(printer.printing());
    EXPECT_EQ(test::PrintJobs(), before);
}

} // namespace
} // namespace gyr
