// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page Print hands to the queue, rendered, against the same figure put
// on a PDF page the plain way: every operation through a painter, every
// segment a line of its own.
#include "printing/PrinterSurface.h"
#include "surface/RecordedSurface.h"

#include "support/Form1Fixture.h"
#include "support/ModalBox.h"
#include "support/PdfRaster.h"
#include "support/PrintQueue.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace gyr {
namespace {

// Measured on all 31 samples both ways round (G2 and G3 exchanged), pages
// rendered at 150 dpi: where a colour band runs over several segments, the
// round joins fill the notches that separate segments leave at every turn,
// which moves up to 1.6 % of the inked pixels by more than a quarter of the
// scale and the whole page by at most 0.54 levels on average. Figures of
// colour angle 1 (every segment its own colour) come out identical.
constexpr double kMostFarShare = 0.02;
constexpr double kMostMeanLevels = 1.0;

// Replays a page an operation at a time, each line a segment of its own.
void ReplaySegmentBySegment(const RecordedSurface& page, Surface& target)
{
    for (const SurfaceOp& op : page.operations()) {
        switch (op.kind) {
        case SurfaceOp::PenColour: target.setPenColour(static_cast<Colour>(op.a)); break;
        case SurfaceOp::PenWidth: target.setPenWidth(op.a); break;
        case SurfaceOp::BrushColour: target.setBrushColour(static_cast<Colour>(op.a)); break;
        case SurfaceOp::Rectangle: target.rectangle(op.a, op.b, op.c, op.d); break;
        case SurfaceOp::MoveTo: target.moveTo(op.a, op.b); break;
        case SurfaceOp::LineTo: target.lineTo(op.a, op.b); break;
        case SurfaceOp::Font: target.setFont(FontSpec{op.text, op.c, op.a, static_cast<Colour>(op.b)}); break;
        case SurfaceOp::Text: target.textOut(op.a, op.b, op.text); break;
        }
    }
}

class PrintedPage : public test::PrintQueueTest {
protected:
    TForm1& form() { return window.form(); }

    void loadSample(int n)
    {
        if (!form().Panel4->Visible())
            QTest::mouseClick(form().Panel3, Qt::LeftButton); // "Else" shows the sample box
        form().SpinEdit8->SetText(std::to_string(n));
        QTest::mouseClick(form().Button9, Qt::LeftButton);
    }

    // The figure the window now holds, on a landscape page of the default
    // printer's size, drawn the plain way into a PDF file.
    std::filesystem::path plainPage()
    {
        QPrinter device(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        device.setPageOrientation(QPageLayout::Landscape);
        const std::filesystem::path file = dir.filePath(QStringLiteral("plain.pdf")).toStdString();
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(QString::fromStdString(file.string()));
        pdf.setResolution(device.resolution());
        pdf.setPageLayout(device.pageLayout());

        RecordedSurface figure;
        form().DrawFigure(figure, device.width(), device.height(), 1);
        QPainter painter(&pdf);
        PrinterSurface surface(painter);
        ReplaySegmentBySegment(figure, surface);
        painter.end();
        return file;
    }

    // Prints through the queue and returns the document it was handed.
    std::filesystem::path printed()
    {
        const std::string title = form().PictureFileName();
        std::filesystem::remove(test::PdfFileFor(title));
        const auto before = test::PrintJobs();
        test::ModalBoxWatcher confirming([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
        QTest::mouseClick(form().Button3, Qt::LeftButton);
        EXPECT_EQ(confirming.handled(), 1);
        const auto jobs = test::WaitForNewJobsDone(before);
        test::ExpectOneLandscapePagePrinted(before, title);
        return jobs.size() == 1 ? test::SpooledDocument(*jobs.begin()) : std::filesystem::path();
    }

    test::Form1Window window;
    QTemporaryDir dir;
};

TEST_F(PrintedPage, SamplesBothWaysRoundPrintAsTheyDoSegmentBySegment)
{
    // Colour angles 18, 9, 2 and 1.
    for (const int sample : {18, 10, 22, 24}) {
        loadSample(sample);
        for (const bool swapped : {false, true}) {
            if (swapped)
                QTest::mouseClick(form().Button6, Qt::LeftButton); // "&G2-3"
            const std::string what = "sample " + std::to_string(sample) + (swapped ? ", G2 and G3 exchanged" : "");
            const test::PdfRaster plain = test::RenderedPdf(plainPage(), 150);
            const std::filesystem::path document = printed();
            ASSERT_FALSE(document.empty()) << what;
            const test::PdfRaster page = test::RenderedPdf(document, 150);
            ASSERT_GT(plain.width, 0) << what;
            ASSERT_EQ(page.width, plain.width) << what;
            const test::RasterDifference d = test::DifferenceOf(page, plain);
            EXPECT_GT(d.inked, 40000) << what;
            EXPECT_LE(d.farShare(), kMostFarShare) << what;
            EXPECT_LE(d.meanLevels, kMostMeanLevels) << what;
            if (form().RadioGroup6->ItemText() == "1")
                EXPECT_EQ(d.far, 0) << what << ": every segment in a colour of its own";
        }
    }
}

} // namespace
} // namespace gyr
