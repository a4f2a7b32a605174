// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PDF documents in tests: streams compressed and uncompressed with zlib,
// a document written whole, and a written document read back with qpdf
// (its one page, its content streams, its objects). Users compile with POINTERHOLDER_TRANSITION=4 and
// link zlib and qpdf.

#include "pdf/OnePagePdf.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <zlib.h>

#include <string>
#include <vector>

namespace gyr::test {

inline std::string Deflated(const std::string& text)
{
    uLongf size = compressBound(text.size());
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()), text.size());
    out.resize(size);
    return out;
}

inline std::string Inflated(const std::string& deflated)
{
    z_stream z{};
    inflateInit(&z);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    z.avail_in = static_cast<uInt>(deflated.size());
    std::string out;
    char block[1 << 16];
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(block);
        z.avail_out = sizeof block;
        result = inflate(&z, Z_NO_FLUSH);
        out.append(block, sizeof block - z.avail_out);
    }
    inflateEnd(&z);
    return result == Z_STREAM_END ? out : std::string("(not a zlib stream)");
}

inline std::string TextOf(const std::shared_ptr<Buffer>& buffer)
{
    return {reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize()};
}

inline std::string Written(OnePagePdf& document)
{
    std::string out;
    document.write([&](std::string_view bytes) { out.append(bytes); });
    return out;
}

// A stream's data as the document holds it, compressed or not.
inline std::string RawData(QPDFObjectHandle stream) { return TextOf(stream.getRawStreamData()); }

// A document as qpdf reads it.
struct ReadBack {
    explicit ReadBack(std::string pdf) : bytes(std::move(pdf))
    {
        qpdf.processMemoryFile("document", bytes.data(), bytes.size());
        pages = QPDFPageDocumentHelper(qpdf).getAllPages();
    }
    QPDFObjectHandle page() { return pages.at(0).getObjectHandle(); }
    // The first page's content streams, in order.
    std::vector<QPDFObjectHandle> contents() { return page().getKey("/Contents").wrapInArray().getArrayAsVector(); }
    // The first page's content, uncompressed, all streams together.
    std::string content()
    {
        std::string text;
        for (QPDFObjectHandle stream : contents())
            text += TextOf(stream.getStreamData());
        return text;
    }
    int pageObjects()
    {
        int n = 0;
        for (QPDFObjectHandle object : qpdf.getAllObjects())
            n += object.isDictionaryOfType("/Page");
        return n;
    }

    std::string bytes;
    QPDF qpdf;
    std::vector<QPDFPageObjectHelper> pages;
};

} // namespace gyr::test
