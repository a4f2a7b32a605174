// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/Printer.h"

#include "pdf/LayeredPdfPage.h"
#include "printing/PrintQueueJob.h"
#include "printing/PrinterSurface.h"
#include "system/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace gyr {
namespace {

const char* const kNoDefaultPrinter = "デフォルト プリンタが存在しません";
const char* const kInvalidPrinter = "選択したプリンタは有効ではありません";
const char* const kPrinting = "現在印刷中です";

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A PDF printer for a document with the page of `source`: its size,
// orientation, margins and resolution.
void CopyPage(const QPrinter& source, QPrinter& pdf)
{
    pdf.setResolution(source.resolution());
    pdf.setPageLayout(source.pageLayout());
    pdf.setFullPage(source.fullPage());
    pdf.setColorMode(source.colorMode());
}

// Where Qt's PDF pages put a page pixel: 72 / resolution points each, y
// up from the foot of the sheet, the printable area's corner at its place.
PdfPageMatrix PageMatrixOf(const QPrinter& pdf)
{
    const QPageLayout layout = pdf.pageLayout();
    const double scale = 72.0 / pdf.resolution();
    const QRect paint = layout.mode() == QPageLayout::FullPageMode ? QRect() : layout.paintRectPixels(pdf.resolution());
    return {scale, -scale, scale * paint.left(), layout.fullRectPoints().height() - scale * paint.top()};
}

std::string ReadWhole(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof())
        throw EPrinter(kInvalidPrinter);
    return bytes;
}

// What Qt's print engine asks of the print service for a document: the
// paper, the sides and the orientation (the queue's own options come only
// from a print dialog, which Print does not show).
std::vector<std::pair<std::string, std::string>> JobOptionsOf(QPrinter& printer)
{
    std::vector<std::pair<std::string, std::string>> options;
    const QPageLayout layout = printer.pageLayout();
    options.emplace_back("media", layout.pageSize().key().toStdString());
    const bool portrait = layout.orientation() == QPageLayout::Portrait;
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: options.emplace_back("sides", "one-sided"); break;
    case QPrinter::DuplexAuto:
        options.emplace_back("sides", portrait ? "two-sided-long-edge" : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide: options.emplace_back("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: options.emplace_back("sides", "two-sided-short-edge"); break;
    }
    if (!portrait)
        options.emplace_back("landscape", "");
    return options;
}

} // namespace

Printer::Printer() = default;
Printer::~Printer() = default;

std::unique_ptr<Printer> Printer::ToPdfFile(std::string path)
{
    std::unique_ptr<Printer> printer(new Printer());
    printer->outputFile_ = std::move(path);
    return printer;
}

QPrinter& Printer::device()
{
    if (!printer_) {
        if (outputFile_) {
            printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer_->setOutputFormat(QPrinter::PdfFormat);
            printer_->setPageSize(QPageSize(QPageSize::A4));
        } else {
            const QPrinterInfo info = QPrinterInfo::defaultPrinter();
            if (info.isNull())
                throw EPrinter(kNoDefaultPrinter);
            printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        }
        printer_->setFullPage(false);
    }
    return *printer_;
}

void Printer::setLandscape()
{
    if (printing_)
        throw EPrinter(kPrinting);
    device().setPageOrientation(QPageLayout::Landscape);
}

void Printer::setTitle(const std::string& title)
{
    title_ = title;
    if (printer_)
        printer_->setDocName(QString::fromStdString(title));
}

void Printer::beginDoc()
{
    if (printing_)
        throw EPrinter(kPrinting);
    QPrinter& printer = device();
    printer.setDocName(QString::fromStdString(title_));
    const bool queueGone = !outputFile_ && QPrinterInfo::printerInfo(printer.printerName()).isNull();
    if (queueGone || pageWidth() <= 0 || pageHeight() <= 0)
        throw EPrinter(kInvalidPrinter);
    page_.clear();
    printing_ = true;
}

int Printer::pageWidth() const { return printer_ ? printer_->width() : 0; }

int Printer::pageHeight() const { return printer_ ? printer_->height() : 0; }

// The page goes into the document in two parts. What it paints with pen and
// brush before its first text (the figure) is written as PDF operators
// directly: one path per run of segments in one colour, and on large pages
// none for the segments that later ones cover entirely. From the first text
// on (the legend) Qt draws it, with its fonts. Qt's document then gets the
// first part drawn before its own (pdf/LayeredPdfPage.h).
namespace {

void CheckStop(const std::atomic<bool>* stop)
{
    if (stop && stop->load())
        throw EAbort();
}

} // namespace

void Printer::writeDocument(const std::string& file)
{
    const auto start = std::chrono::steady_clock::now();
    const std::size_t split = page_.firstText();
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(QString::fromStdString(file));
    CopyPage(*printer_, pdf);
    pdf.setDocName(QString::fromStdString(title_));
    if (pdf.width() != pageWidth() || pdf.height() != pageHeight())
        throw EPrinter(kInvalidPrinter);
    {
        QPainter painter;
        if (!painter.begin(&pdf))
            throw EPrinter(kInvalidPrinter);
        PrinterSurface surface(painter);
        page_.replayFrom(surface, split);
        painter.end();
    }
    std::string qtDocument = ReadWhole(file);
    last_.qtSeconds = SecondsSince(start);

    StrokeLayer layer;
    layer.width = pageWidth();
    layer.height = pageHeight();
    layer.matrix = PageMatrixOf(pdf);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    StrokeLayerReport report;
    try {
        report = WriteStrokesUnder(std::move(qtDocument), page_.strokes(0, split), layer, [&](std::string_view bytes) {
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        });
    } catch (const std::runtime_error&) {
        // Qt's document was not one page that could be read.
        throw EPrinter(kInvalidPrinter);
    }
    out.close();
    if (!out)
        throw EPrinter(kInvalidPrinter);
    last_.segments = report.segments;
    last_.hiddenSegments = report.hiddenSegments;
    last_.hiddenSeconds = report.hiddenSeconds;
    last_.strokesSeconds = report.strokesSeconds;
    last_.documentSeconds = report.documentSeconds;
    last_.pageBytes = page_.bytes();
    last_.documentBytes = static_cast<std::int64_t>(std::filesystem::file_size(file));
}

void Printer::endDoc(const std::atomic<bool>* stop)
{
    if (!printing_)
        return;
    // However it goes, the document ends here.
    struct Ending {
        Printer& printer;
        ~Ending() { printer.abortDoc(); }
    } ending{*this};
    last_ = {};

    CheckStop(stop);
    if (outputFile_) {
        writeDocument(*outputFile_);
        return;
    }
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/gyrandel-print-XXXXXX.pdf"));
    if (!file.open())
        throw EPrinter(kInvalidPrinter);
    const std::string name = file.fileName().toStdString();
    writeDocument(name);
    CheckStop(stop);
    const auto start = std::chrono::steady_clock::now();
    if (SubmitPrintJob({printerName(), name, title_, JobOptionsOf(*printer_)}) == 0)
        throw EPrinter(kInvalidPrinter);
    last_.queueSeconds = SecondsSince(start);
}

void Printer::abortDoc() noexcept
{
    page_.clear();
    printing_ = false;
}

std::string Printer::printerName() const
{
    return printer_ ? printer_->printerName().toStdString() : std::string();
}

Printer& ThePrinter()
{
    static std::unique_ptr<Printer> printer;
    if (!printer) {
        printer = std::make_unique<Printer>();
        // The printer object must go while the application object still
        // stands.
        qAddPostRoutine([] { printer.reset(); });
    }
    return *printer;
}

} // namespace gyr
