#pragma once
// A PDF document of one page as Qt writes it, and the same document with
// more content drawn first on its page: new content streams ahead of the
// page's own. Every object of the document stays as Qt wrote it but the
// page, which then lists both streams; the cross-reference table is written
// anew.

#include <span>
#include <string>
#include <string_view>

namespace gyr {

class PdfPage {
public:
    // Reads the document. Raises std::runtime_error when it is not a
    // document of one page with one cross-reference table.
    explicit PdfPage(std::string_view pdf);

    // Does the page's resource dictionary name this graphics state?
    bool hasGraphicsState(std::string_view name) const;

    // The whole document with `deflated` (content streams compressed for
    // /FlateDecode, in order) drawn first on the page.
    std::string withContentFirst(std::span<const std::string> deflated) const;

private:
    std::string pdf_;
    std::size_t xref_ = 0;          // offset of the cross-reference table
    int size_ = 0;                  // objects it numbers
    std::string root_, info_;       // trailer references
    int page_ = 0;                  // the page object
    std::string pageDictionary_;    // its text, from << to >>
    std::string resources_;         // the resource dictionary's text
};

} // namespace gyr
