#pragma once
// The program's one printer object: the printer it prints on, the page
// orientation and the document title, kept from its first use to the end of
// the program.

#include "surface/RecordedSurface.h"

#include <memory>
#include <string>

class QPrinter;

namespace gyr {

class Printer {
public:
    Printer();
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
    // unless it was drawn to the end.
    void endDoc();
    // Throws the open document away; nothing is printed.
    void abortDoc() noexcept;

    // The printer's queue name; empty until a printer was taken.
    std::string printerName() const;

private:
    QPrinter& device();

    std::unique_ptr<QPrinter> printer_;
    RecordedSurface page_;
    std::string title_;
    bool printing_ = false;
};

// The printer object, made on first use and released when the application
// object goes.
Printer& ThePrinter();

} // namespace gyr
