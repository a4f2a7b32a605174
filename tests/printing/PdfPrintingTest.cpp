// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/OnePagePdf.h"
#include "printing/Printer.h"

#include "support/PdfDocument.h"
#include "support/PdfRaster.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace gyr {
namespace {

// Reads the whole file as binary. A file that cannot be opened reads as an empty string, which the
// abandoned-page test depends on.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using test::Deflated;
using test::RawData;
using test::ReadBack;
using test::Written;

// The font program Qt embedded for the page's first font.
std::string FontProgramOf(ReadBack& document)
{
    // Takes the first font listed in the page's resources and follows it to its descendant font's
    // descriptor, where the embedded TrueType program sits under /FontFile2.
    QPDFObjectHandle fonts = document.page().getKey("/Resources").getKey("/Font");
    QPDFObjectHandle font = fonts.getKey(*fonts.getKeys().begin());
    QPDFObjectHandle descriptor = font.getKey("/DescendantFonts").getArrayItem(0).getKey("/FontDescriptor");
    return RawData(descriptor.getKey("/FontFile2"));
}

class PdfPrinting : public ::testing::Test {
protected:
    std::string path(const char* name) const { return dir.filePath(QString::fromUtf8(name)).toStdString(); }

    // A document of one page that Qt writes: a word at the top left.
    std::string qtDocument(const char* name) const
    {
        const std::string file = path(name);
        // An A4 landscape page in high resolution. The word sits at y = 600 device units from the
        // top.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Landscape);
        QPainter painter(&printer);
        painter.setFont(QFont(QStringLiteral("Liberation Serif"), 40));
        painter.drawText(QPointF(0, 600), QStringLiteral("Gyrandel"));
        painter.end();
        return file;
    }

    QTemporaryDir dir;
};

TEST_F(PdfPrinting, ContentDrawnFirstLiesUnderThePageThatQtWrote)
{
    const std::string file = qtDocument("page.pdf");
    const std::string original = ReadFile(file);
    OnePagePdf page(original);
    EXPECT_TRUE(page.hasGraphicsState("GSa"));
    EXPECT_FALSE(page.hasGraphicsState("GSz"));

    // A red square over where the word is, in points from the foot.
    // In two streams, split between two operators.
    const std::vector<std::string> streams = {Deflated("q 1 0 0 rg\n"), Deflated("0 500 300 95 re f Q\n")};
    page.addContentFirst(streams);
    const std::string changed = Written(page);
    // The changed document replaces the file on disk, so the rendering below shows it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << changed;

    ReadBack before(original), after(changed);
    const std::string qtContent = RawData(before.contents().at(0));
    // Comparing the Info dictionary and the embedded font program shows that Qt's objects pass
    // through unchanged.
    EXPECT_EQ(after.qpdf.getTrailer().getKey("/Info").unparseResolved(),
              before.qpdf.getTrailer().getKey("/Info").unparseResolved())
        << "Qt's objects stay as they were";
    EXPECT_EQ(FontProgramOf(after), FontProgramOf(before)) << "Qt's objects stay as they were";
    EXPECT_NO_THROW(OnePagePdf{changed}) << "it reads as a document again";
    const std::vector<QPDFObjectHandle> contents = after.contents();
    ASSERT_EQ(contents.size(), 3u) << "the new streams, then Qt's";
    EXPECT_EQ(RawData(contents[0]), streams[0]);
    EXPECT_EQ(RawData(contents[1]), streams[1]);
    EXPECT_EQ(RawData(contents[2]), qtContent) << "Qt's content as it was, not compressed again";
    EXPECT_EQ(after.pageObjects(), 1) << "one page object";

    // At 30 dpi, the 842-point width gives 842 / 72 × 30 ≈ 350.8, so 351 pixels.
    const test::PdfRaster picture = test::RenderedPdf(file, 30);
    ASSERT_EQ(picture.width, 351);
    // Pixel (100, 30) is 240 points from the left and 72 from the top, which is 523 from the foot.
    // That lies inside the red rectangle.
    EXPECT_EQ(picture.at(100, 30), qRgb(255, 0, 0)) << "the square";
    int dark = 0;
    // A red channel below 128 is neither the red square nor the white page, so these pixels are
    // the word drawn over the square.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            dark += qRed(picture.at(x, y)) < 128;
    EXPECT_GT(dark, 20) << "the word, drawn after the square";
}

TEST_F(PdfPrinting, ADocumentOfAnotherFormIsRefused)
{
    const std::string good = ReadFile(qtDocument("page.pdf"));
    // Three bad inputs: text that is no PDF, the first half of a good file, and a file whose
    // startxref points to offset 12.
    for (const std::string& bad : {std::string("not a document"), good.substr(0, good.size() / 2),
                                   good.substr(0, good.rfind("startxref")) + "startxref\n12\n%%EOF\n"}) {
        EXPECT_THROW(OnePagePdf{bad}, std::runtime_error);
    }
}

// The cross and the word of a page, drawn on a printer.
void DrawPage(Surface& page, int width, int height)
{
    page.setPenColour(kBlack);
    page.setPenWidth(240);
    page.moveTo(0, 0);
    page.lineTo(width, height);
    page.setPenColour(0x0000FF);
    page.moveTo(width, 0);
    page.lineTo(0, height);
    page.setBrushColour(kWhite);
    page.setFont(FontSpec{"Times New Roman", 1, 1200, 0x00AA00});
    page.textOut(100, 100, "Gyrandel (3 Gears)");
}

TEST_F(PdfPrinting, APrinterToAFileWritesOneLandscapePageWithTheLinesUnderTheText)
{
    const std::string file = path("printed.pdf");
    const auto printer = Printer::ToPdfFile(file);
    printer->setLandscape();
    printer->setTitle("S110038020_10000.bmp");
    printer->beginDoc();
    // The page size in the printer's device units, wider than tall for landscape.
    EXPECT_EQ(printer->pageWidth(), 13699);
    EXPECT_EQ(printer->pageHeight(), 9583);
    DrawPage(printer->canvas(), printer->pageWidth(), printer->pageHeight());
    printer->endDoc();
    EXPECT_FALSE(printer->printing());

    const PrintedDocument& done = printer->lastDocument();
    // Each lineTo counts as one segment, so the cross counts two.
    EXPECT_EQ(done.segments, 2);
    EXPECT_EQ(done.hiddenSegments, 0);
    EXPECT_EQ(done.documentBytes, static_cast<std::int64_t>(ReadFile(file).size()));
    // qpdf spells arrays with spaces inside the brackets.
    EXPECT_NE(ReadFile(file).find("/MediaBox [ 0 0 842.000000 595.000000 ]"), std::string::npos);

    // At 20 dpi, 842 / 72 × 20 ≈ 233.9, so 234 pixels wide. The page is about 165 pixels high, so
    // (117, 83) is its centre, where the lines cross.
    const test::PdfRaster page = test::RenderedPdf(file, 20);
    ASSERT_EQ(page.width, 234);
    EXPECT_EQ(page.at(117, 83), qRgb(0, 0, 255)) << "the second line over the first where they cross";
    EXPECT_EQ(page.at(50, 150), qRgb(255, 255, 255));
    int green = 0;
    // These pixels are strongly green with little red or blue: the text, which is drawn after the
    // lines and covers them.
    for (int y = 4; y < 22; ++y)
        for (int x = 4; x < 100; ++x)
            green += qGreen(page.at(x, y)) > 100 && qRed(page.at(x, y)) < 80 && qBlue(page.at(x, y)) < 80;
    EXPECT_GT(green, 40) << "the text, over the line";
}

TEST_F(PdfPrinting, AnAbandonedPageWritesNothing)
{
    const std::string file = path("abandoned.pdf");
    const auto printer = Printer::ToPdfFile(file);
    printer->setLandscape();
    printer->beginDoc();
    DrawPage(printer->canvas(), printer->pageWidth(), printer->pageHeight());
    printer->abortDoc();
    EXPECT_FALSE(printer->printing());
    EXPECT_TRUE(ReadFile(file).empty());
}

} // namespace
} // namespace gyr
