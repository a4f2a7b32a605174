// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one printer object: the printer it prints on, the page
// orientation and the document title, kept from its first use to the end of
// the program.

#include "surface/RecordedSurface.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QPrinter;

namespace gyr {

// What the last document came to, for measurements.
struct PrintedDocument {
    std::size_t pageBytes = 0;         // the recorded page at its end
    std::int64_t segments = 0;         // drawn segments before the text
    std::int64_t hiddenSegments = 0;   // of those, left out as covered
    std::int64_t documentBytes = 0;    // the document handed on
    // Seconds spent: Qt's part of the page (the legend), finding the
    // hidden segments, writing and compressing the strokes, reading Qt's
    // document and writing the whole (qpdf), and handing the document to
    // the print service.
    double qtSeconds = 0, hiddenSeconds = 0, strokesSeconds = 0, documentSeconds = 0, queueSeconds = 0;
};

class Printer {
public:
    Printer();
    // A printer that writes its documents to a PDF file (an A4 page at
    // 1200 dots per inch) instead of handing them to the print queue.
    static std::unique_ptr<Printer> ToPdfFile(std::string path);
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Landscape for the documents from now on. The first time, the system's
    // default printer becomes this object's printer, and stays so. Raises
    // EPrinter when there is no default printer or a document is open.
    void setLandscape();
    void setTitle(const std::string& title);
    const std::string& title() const noexcept { return title_; }

    // Opens a document of one page. Raises EPrinter when the printer can no
    // longer be printed on, or a document is already open.
    void beginDoc();
    bool printing() const noexcept { return printing_; }

    // The printable area of the page in printer pixels, in the orientation
    // set; and the page's drawing surface while a document is open.
    int pageWidth() const;
    int pageHeight() const;
    Surface& canvas() noexcept { return page_; }

    // Draws the page on the printer and hands the document to the print
    // queue. The page is kept until here, so that nothing reaches the queue
    // unless it was drawn to the end. The document ends here also when this
    // fails (EPrinter when the queue refuses it). When stop is set (from
    // any thread) before the document is handed on, it is thrown away and
    // EAbort raised.
    void endDoc(const std::atomic<bool>* stop = nullptr);
    // Throws the open document away; nothing is printed.
    void abortDoc() noexcept;

    // The printer's queue name; empty until a printer was taken.
    std::string printerName() const;

    const PrintedDocument& lastDocument() const noexcept { return last_; }

private:
    QPrinter& device();
    // Writes the page as a PDF document into the file.
    void writeDocument(const std::string& file);

    std::unique_ptr<QPrinter> printer_;
    std::optional<std::string> outputFile_;
    RecordedSurface page_;
    std::string title_;
    bool printing_ = false;
    PrintedDocument last_;
};

// The printer object, made on first use and released when the application
// object goes.
Printer& ThePrinter();

} // namespace gyr
