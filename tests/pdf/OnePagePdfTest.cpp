// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/OnePagePdf.h"

#include "support/PdfDocument.h"

#include <gtest/gtest.h>
#include <qpdf/QPDFWriter.hh>

#include <stdexcept>
#include <string>
#include <vector>

namespace gyr {
namespace {

using test::Deflated;
using test::RawData;
using test::ReadBack;
using test::Written;
using test::TextOf;

// The page's content as another writer leaves it: a stream as it is and a
// compressed one; a graphics state named as ours would be.
const std::string kPlainContent = "0 0 1 rg 10 10 50 50 re f\n";
// Deflated once, so the bytes written into the document and the bytes compared later are the same.
const std::string kDeflatedContent = Deflated("0 1 0 rg 20 20 10 10 re f\n");

// Each page gets two content streams, one plain and one flate-encoded from ready bytes. It also
// gets a graphics state already named GyrStrokes, and the document gets an /Info title.
std::string DocumentOfPages(int pages)
{
    QPDF qpdf;
    qpdf.emptyPDF();
    for (int i = 0; i < pages; ++i) {
        QPDFObjectHandle plain = qpdf.newStream(kPlainContent);
        QPDFObjectHandle deflated = qpdf.newStream();
        deflated.replaceStreamData(kDeflatedContent, QPDFObjectHandle::newName("/FlateDecode"), QPDFObjectHandle::newNull());
        QPDFObjectHandle page = QPDFObjectHandle::parse(
            "<< /Type /Page /MediaBox [0 0 100 100] /Resources << /ExtGState << /GyrStrokes << /CA 0.5 >> >> >> >>");
        page.replaceKey("/Contents", QPDFObjectHandle::newArray({plain, deflated}));
        qpdf.addPage(qpdf.makeIndirectObject(page), false);
    }
    qpdf.getTrailer().replaceKey("/Info", qpdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Title (Gyrandel) >>")));
    QPDFWriter writer(qpdf);
    writer.setOutputMemory();
    // No compressing and no decoding, so each stream keeps exactly the bytes given here.
    writer.setCompressStreams(false);
    writer.setDecodeLevel(qpdf_dl_none);
    writer.write();
    return TextOf(writer.getBufferSharedPointer());
}

TEST(OnePagePdf, NewContentGoesAheadOfThePagesOwnWhoseStreamsKeepTheirBytes)
{
    OnePagePdf page(DocumentOfPages(1));
    const std::vector<std::string> streams = {Deflated("q 1 0 0 rg\n"), Deflated("0 50 30 30 re f Q\n")};
    // The two new streams are already deflated and go ahead of the page's two.
    page.addContentFirst(streams);
    ReadBack back(Written(page));

    ASSERT_EQ(back.pages.size(), 1u);
    std::vector<QPDFObjectHandle> contents = back.contents();
    ASSERT_EQ(contents.size(), 4u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(contents[i].getDict().getKey("/Filter").getName(), "/FlateDecode");
        // The stream bytes come back unchanged, so the deflated input was not encoded a second
        // time.
        EXPECT_EQ(RawData(contents[i]), streams[i]) << "new stream " << i;
    }
    // Decoding the first stream gives back the text that was deflated.
    EXPECT_EQ(TextOf(contents[0].getStreamData()), "q 1 0 0 rg\n");
    EXPECT_FALSE(contents[2].getDict().hasKey("/Filter")) << "not compressed on the way";
    EXPECT_EQ(RawData(contents[2]), kPlainContent);
    EXPECT_EQ(RawData(contents[3]), kDeflatedContent) << "not compressed again";
    // The document's /Info survives the rewrite.
    EXPECT_EQ(back.qpdf.getTrailer().getKey("/Info").getKey("/Title").getUTF8Value(), "Gyrandel");
}

TEST(OnePagePdf, TheGraphicsStateOfTheStrokesTakesANameThePageDoesNotUse)
{
    OnePagePdf page(DocumentOfPages(1));
    // The page already uses GyrStrokes, so the new state must take another name.
    EXPECT_TRUE(page.hasGraphicsState("GyrStrokes"));
    const std::string name = page.addStrokeGraphicsState();
    EXPECT_NE(name, "GyrStrokes");
    EXPECT_TRUE(page.hasGraphicsState(name));
    EXPECT_FALSE(page.hasGraphicsState("GSz"));

    ReadBack back(Written(page));
    QPDFObjectHandle states = back.pages.at(0).getAttribute("/Resources", false).getKey("/ExtGState");
    // The added state carries stroke adjustment.
    EXPECT_TRUE(states.getKey("/" + name).getKey("/SA").getBoolValue());
    EXPECT_EQ(states.getKey("/GyrStrokes").getKey("/CA").getNumericValue(), 0.5) << "the page's own state as it was";
}

TEST(OnePagePdf, ADocumentOfAnotherFormIsRefused)
{
    const std::string good = DocumentOfPages(1);
    // Refused inputs: text that is not a PDF, half of a good file, a startxref pointing to offset
    // 12, two pages, and no page at all.
    const std::vector<std::string> bad = {
        "not a document",
        good.substr(0, good.size() / 2),
        good.substr(0, good.rfind("startxref")) + "startxref\n12\n%%EOF\n",
        DocumentOfPages(2),
        DocumentOfPages(0),
    };
    for (const std::string& document : bad)
        EXPECT_THROW(OnePagePdf{document}, std::runtime_error) << document.substr(0, 40);
}

TEST(OnePagePdf, AnErrorOfTheOutputStopsTheWriting)
{
    OnePagePdf page(DocumentOfPages(1));
    std::size_t taken = 0;
    // An output that throws once its total would pass 100 bytes.
    const auto full = [&](std::string_view bytes) {
        if (taken + bytes.size() > 100)
            throw std::runtime_error("disk full");
        taken += bytes.size();
    };
    EXPECT_THROW(page.write(full), std::runtime_error);
    // The exception passes through write(), and no chunk past the limit was taken.
    EXPECT_LE(taken, 100u);
}

} // namespace
} // namespace gyr
