// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/PdfInfo.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <stdexcept>

namespace gyr {
namespace {

// open loads the document into qpdf; with recovery off, a damaged document fails rather than being
// mended.
template <typename Open>
std::optional<std::string> EntryOf(Open open, std::string_view key)
{
    try {
        QPDF qpdf;
        qpdf.setSuppressWarnings(true);
        qpdf.setAttemptRecovery(false);
        open(qpdf);
        // A missing /Info, a missing entry or one that is not a string gives nothing, not an
        // error.
        QPDFObjectHandle info = qpdf.getTrailer().getKey("/Info");
        if (!info.isDictionary())
            return std::nullopt;
        QPDFObjectHandle entry = info.getKey("/" + std::string(key));
        if (!entry.isString())
            return std::nullopt;
        // The string's bytes are returned as UTF-8 text, whatever encoding the PDF stored them in.
        return entry.getUTF8Value();
    } catch (const std::exception& e) {
        // Every exception, qpdf's own included, becomes a runtime_error naming the cause.
        throw std::runtime_error(std::string("not a readable PDF document (") + e.what() + ")");
    }
}

} // namespace

std::optional<std::string> PdfInfoEntryOfFile(const std::string& path, std::string_view key)
{
    return EntryOf([&](QPDF& qpdf) { qpdf.processFile(path.c_str()); }, key);
}

std::optional<std::string> PdfInfoEntryOfBytes(std::string_view pdf, std::string_view key)
{
    // The copy lives for the whole call, as qpdf reads from the buffer during processing.
    const std::string copy(pdf);
    return EntryOf([&](QPDF& qpdf) { qpdf.processMemoryFile("document", copy.data(), copy.size()); }, key);
}

} // namespace gyr
