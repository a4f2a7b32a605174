/*
 * Wraps a Qt printer for the default printer, made on first need, and collects one document's
 * drawing in page_ between beginDoc and endDoc. When the document ends, the drawing is replayed
 * onto a painter opened on the printer. printing_ stops a second document from starting, or the
 * orientation from changing, while one is open. ThePrinter hands out one shared instance.
 */
#include "platform/Printer.h"

#include "platform/PrinterSurface.h"
#include "system/Errors.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace gyr {
namespace {

const char* const kNoDefaultPrinter = "デフォルト プリンタが存在しません";
const char* const kInvalidPrinter = "選択したプリンタは有効ではありません";
const char* const kPrinting = "現在印刷中です";

} // namespace

Printer::Printer() = default;
Printer::~Printer() = default;

QPrinter& Printer::device()
{
    // The printer is made from the default printer at high resolution; when there is none,
    // EPrinter is raised and the next call tries again.
    if (!printer_) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            throw EPrinter(kNoDefaultPrinter);
        printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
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

// The title is kept so that beginDoc can apply it even if the printer did not exist yet.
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
    // The printer must still be known by its name and must have a page of positive size.
    if (QPrinterInfo::printerInfo(printer.printerName()).isNull() || pageWidth() <= 0 || pageHeight() <= 0)
        throw EPrinter(kInvalidPrinter);
    page_.clear();
    printing_ = true;
}

// Zero until the printer has been made.
int Printer::pageWidth() const { return printer_ ? printer_->width() : 0; }

int Printer::pageHeight() const { return printer_ ? printer_->height() : 0; }

void Printer::endDoc()
{
    if (!printing_)
        return;
    QPainter painter;
    // If the painter cannot open on the printer, the recorded page is dropped and the document
    // closed before the error is raised.
    if (!painter.begin(printer_.get())) {
        abortDoc();
        throw EPrinter(kInvalidPrinter);
    }
    PrinterSurface surface(painter);
    page_.replay(surface);
    painter.end();
    page_.clear();
    printing_ = false;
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
    // Made on the first call and destroyed by a post routine, which Qt runs while the application
    // object is being destroyed.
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
