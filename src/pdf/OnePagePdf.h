// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A PDF document of one page, read and written again by qpdf, with more
// content drawn first on its page: new content streams ahead of the page's
// own, and the resources they need added to the page. Every other object
// comes out as it was read; streams keep their data as it is, compressed
// or not.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPDF;

namespace gyr {

// Takes the bytes of a document as they are written, in order.
using PdfBytesOut = std::function<void(std::string_view bytes)>;

class OnePagePdf {
public:
    // Reads the document. Raises std::runtime_error when it is not a
    // readable PDF document of exactly one page (damaged documents are not
    // mended).
    explicit OnePagePdf(std::string pdf);
    ~OnePagePdf();
    OnePagePdf(const OnePagePdf&) = delete;
    OnePagePdf& operator=(const OnePagePdf&) = delete;

    // Does the page's resource dictionary name this graphics state?
    bool hasGraphicsState(std::string_view name) const;
    // Adds a graphics state with stroke adjustment on (thin lines keep
    // their width from pixel to pixel, as Qt draws its own) to the page's
    // resources, under a name that the page does not use yet; returns
    // the name.
    std::string addStrokeGraphicsState();

    // Puts `deflated` (content streams compressed for /FlateDecode, in
    // order) ahead of the page's own content.
    void addContentFirst(std::vector<std::string> deflated);

    // Sets an entry of the document information ("Title", or a key of the
    // program's own) to a text, or takes it away (nothing).
    void setInfo(std::string_view key, const std::optional<std::string>& text);

    // Gives the page a size in points that whole numbers cannot hold: the
    // page keeps its top left corner (where its content was placed) and
    // takes this width and height.
    void setPageSize(double width, double height);

    // The whole document, the same bytes for the same document: its
    // identifier is made from its content. Errors of `out` propagate; it
    // then holds part of the document.
    void write(const PdfBytesOut& out);

private:
    std::string pdf_; // qpdf reads the document from here, as it needs it
    std::unique_ptr<QPDF> qpdf_;
};

} // namespace gyr
