// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/OnePagePdf.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <set>
#include <stdexcept>

namespace gyr {
namespace {

// Every reading failure becomes a std::runtime_error with this prefix; the constructor passes such
// errors on unchanged.
[[noreturn]] void Unreadable(const std::string& what)
{
    throw std::runtime_error("unexpected PDF document: " + what);
}

// qpdf's pages of the document; it has exactly one.
QPDFPageObjectHelper OnlyPageOf(QPDF& qpdf)
{
    // The page is looked up again on every call rather than kept. A document of zero or several
    // pages fails with the count, e.g. "0 pages".
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(qpdf).getAllPages();
    if (pages.size() != 1)
        Unreadable(std::to_string(pages.size()) + " pages");
    return pages.front();
}

// The page's resource dictionary of one kind (/ExtGState, ...), made when
// missing.
QPDFObjectHandle ResourcesOfKind(QPDFPageObjectHelper page, const std::string& kind)
{
    // A page without a resource dictionary gets a new one set directly on it, and likewise for the
    // kind inside it, so the caller can always add keys to the result.
    QPDFObjectHandle resources = page.getAttribute("/Resources", false);
    if (!resources.isDictionary()) {
        resources = QPDFObjectHandle::newDictionary();
        page.getObjectHandle().replaceKey("/Resources", resources);
    }
    QPDFObjectHandle ofKind = resources.getKey(kind);
    if (!ofKind.isDictionary()) {
        ofKind = QPDFObjectHandle::newDictionary();
        resources.replaceKey(kind, ofKind);
    }
    return ofKind;
}

// Hands qpdf's output on as it comes.
class OutPipeline final : public Pipeline {
public:
    // A pipeline with no next stage: each chunk goes straight to out, and finish has nothing to
    // pass on.
    explicit OutPipeline(const PdfBytesOut& out) : Pipeline("document", nullptr), out_(out) {}
    void write(unsigned char const* data, size_t length) override
    {
        out_(std::string_view(reinterpret_cast<const char*>(data), length));
    }
    void finish() override {}

private:
    const PdfBytesOut& out_;
};

} // namespace

// pdf_ is declared, and so built, before qpdf_, and outlives the parse, because qpdf reads the
// document from that buffer as it needs it.
OnePagePdf::OnePagePdf(std::string pdf) : pdf_(std::move(pdf)), qpdf_(std::make_unique<QPDF>())
{
    try {
        qpdf_->setSuppressWarnings(true);
        // Without recovery a damaged document fails here instead of being mended.
        qpdf_->setAttemptRecovery(false);
        qpdf_->processMemoryFile("page", pdf_.data(), pdf_.size());
        // Called only to make a document of other than one page fail at construction.
        OnlyPageOf(*qpdf_);
    } catch (const std::runtime_error&) {
        // Any std::runtime_error, including those of Unreadable, leaves unchanged; other
        // std::exception types are wrapped with the prefix.
        throw;
    } catch (const std::exception& e) {
        Unreadable(e.what());
    }
}

OnePagePdf::~OnePagePdf() = default;

bool OnePagePdf::hasGraphicsState(std::string_view name) const
{
    QPDFObjectHandle resources = OnlyPageOf(*qpdf_).getAttribute("/Resources", false);
    if (!resources.isDictionary())
        return false;
    QPDFObjectHandle states = resources.getKey("/ExtGState");
    // Resource names carry a leading slash; a page without resources or without /ExtGState has
    // none.
    return states.isDictionary() && states.hasKey("/" + std::string(name));
}

std::string OnePagePdf::addStrokeGraphicsState()
{
    QPDFObjectHandle states = ResourcesOfKind(OnlyPageOf(*qpdf_), "/ExtGState");
    const std::string wanted = "/GyrStrokes";
    // When /GyrStrokes is free it is used as it is; otherwise qpdf makes from it a name not among
    // the taken keys. The slash is stripped on return so the caller can write "/name gs".
    int suffix = 1;
    std::set<std::string> taken = states.getKeys();
    const std::string name = taken.count(wanted) == 0 ? wanted : states.getUniqueResourceName(wanted, suffix, &taken);
    QPDFObjectHandle state = QPDFObjectHandle::newDictionary();
    state.replaceKey("/Type", QPDFObjectHandle::newName("/ExtGState"));
    // /SA true turns stroke adjustment on.
    state.replaceKey("/SA", QPDFObjectHandle::newBool(true));
    states.replaceKey(name, qpdf_->makeIndirectObject(state));
    return name.substr(1);
}

void OnePagePdf::addContentFirst(std::vector<std::string> deflated)
{
    QPDFPageObjectHelper page = OnlyPageOf(*qpdf_);
    // Each goes to the front, the last first.
    for (auto part = deflated.rbegin(); part != deflated.rend(); ++part) {
        // The provider holds the moved bytes through a shared pointer, so they live as long as
        // qpdf may call it when writing.
        auto data = std::make_shared<const std::string>(std::move(*part));
        QPDFObjectHandle stream = qpdf_->newStream();
        stream.replaceStreamData(
            [data](Pipeline* to) {
                to->write(reinterpret_cast<const unsigned char*>(data->data()), data->size());
                to->finish();
            },
            QPDFObjectHandle::newName("/FlateDecode"), QPDFObjectHandle::newNull());
        page.addPageContents(stream, true);
    }
}

void OnePagePdf::setInfo(std::string_view key, const std::optional<std::string>& text)
{
    QPDFObjectHandle trailer = qpdf_->getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    // With no /Info dictionary, taking an entry away needs nothing; setting one first makes an
    // indirect dictionary in the trailer.
    if (!info.isDictionary()) {
        if (!text)
            return;
        info = qpdf_->makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", info);
    }
    const std::string name = "/" + std::string(key);
    if (text)
        info.replaceKey(name, QPDFObjectHandle::newUnicodeString(*text));
    else
        info.removeKey(name);
}

void OnePagePdf::setPageSize(double width, double height)
{
    QPDFPageObjectHelper page = OnlyPageOf(*qpdf_);
    // The box keeps llx and ury and gets this width and height: box 0 0 595 842 with 595.275591 by
    // 841.889764 becomes 0 0.110236 595.275591 842.
    const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
    // Six decimals hold every size a resolution of whole dots per inch gives
    // well below a thousandth of a pixel.
    constexpr int kDecimals = 6;
    QPDFObjectHandle corners = QPDFObjectHandle::newArray();
    for (const double v : {box.llx, box.ury - height, box.llx + width, box.ury})
        corners.appendItem(QPDFObjectHandle::newReal(v, kDecimals, true));
    page.getObjectHandle().replaceKey("/MediaBox", corners);
}

void OnePagePdf::write(const PdfBytesOut& out)
{
    OutPipeline pipeline(out);
    QPDFWriter writer(*qpdf_);
    writer.setOutputPipeline(&pipeline);
    // The identifier is made from the content, so the same document gives the same bytes.
    writer.setDeterministicID(true);
    // Streams as they are: neither decoded nor compressed again.
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setCompressStreams(false);
    writer.write();
}

} // namespace gyr
