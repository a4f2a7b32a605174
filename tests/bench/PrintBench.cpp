// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Printing speed, from the start of drawing to the end of the document.
//
// BM_Print*: the page drawn as Print draws it and written by the printer
// object to a PDF file, so that no print service is needed: the default
// figure and the largest the controls allow (G1 17, G2 143, G3 144, cycle
// count 20,592: 7,413,121 points at slow factor 1). Wall-clock time, with
// the peak memory of the run, the recorded page, the document's size and
// the segments left out as covered; and where the time went (pdf_ms: qpdf
// reading Qt's document and writing the whole).
//
// BM_PrintQueue*: the window's Print through the real print service (the
// PDF printer of scripts/start-cups.sh): from "OK" in the confirmation box
// until the print queue lists the job.
#include "printing/Printer.h"
#include "render/DrawFigure.h"

#include "support/Form1Fixture.h"
#include "support/ModalBox.h"
#include "support/OffscreenApplication.h"
#include "support/PrintQueue.h"

#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gyr {
namespace {

FigureSettings LargestFigure()
{
    FigureSettings s;
    s.g1 = 17, s.g2 = 143, s.g3 = 144, s.cycleCount = 20592;
    return s;
}

// The process's peak resident memory in bytes since the last reset.
class PeakMemory {
public:
    // Starts a new peak where the system allows it (Linux: clear_refs 5).
    static void reset() { std::ofstream("/proc/self/clear_refs") << "5"; }
    static double bytes()
    {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0)
                return std::stod(line.substr(6)) * 1024;
        return 0;
    }
};

void PrintToPdf(benchmark::State& state, const FigureSettings& settings)
{
    const QTemporaryDir dir;
    const std::string file = dir.filePath(QStringLiteral("page.pdf")).toStdString();
    PrintedDocument document;
    double peak = 0, drawSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::unique_ptr<Printer> printer = Printer::ToPdfFile(file);
        printer->setLandscape();
        printer->setTitle("S017143144_10000.bmp");
        PeakMemory::reset();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        printer->beginDoc();
        DrawFigureOn(printer->canvas(), printer->pageWidth(), printer->pageHeight(), 1, settings);
        const auto drawn = std::chrono::steady_clock::now();
        printer->endDoc();

        state.PauseTiming();
        drawSeconds = std::chrono::duration<double>(drawn - start).count();
        peak = std::max(peak, PeakMemory::bytes());
        document = printer->lastDocument();
        state.ResumeTiming();
    }
    state.counters["points"] = static_cast<double>(settings.cycleCount) * 360 + 1;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["page_MB"] = static_cast<double>(document.pageBytes) / 1e6;
    state.counters["doc_MB"] = static_cast<double>(document.documentBytes) / 1e6;
    state.counters["segments"] = static_cast<double>(document.segments);
    state.counters["hidden"] = static_cast<double>(document.hiddenSegments);
    // Where the time of the last run went, in milliseconds.
    state.counters["draw_ms"] = drawSeconds * 1e3;
    state.counters["qt_ms"] = document.qtSeconds * 1e3;
    state.counters["hide_ms"] = document.hiddenSeconds * 1e3;
    state.counters["strokes_ms"] = document.strokesSeconds * 1e3;
    state.counters["pdf_ms"] = document.documentSeconds * 1e3;
}

void BM_PrintDefault(benchmark::State& state) { PrintToPdf(state, FigureSettings{}); }
void BM_PrintLargest(benchmark::State& state) { PrintToPdf(state, LargestFigure()); }

// From "OK" to the job in the queue, through the window and the real print
// service; the printed file is removed again.
void PrintThroughQueue(benchmark::State& state, int g1, int g2, int g3)
{
    if (const auto problem = test::PrintServiceProblem()) {
        state.SkipWithError(problem->c_str());
        return;
    }
    test::Form1Window window;
    TForm1& form = window.form();
    form.SpinEdit1->SetValue(g1);
    form.SpinEdit2->SetValue(g2);
    form.SpinEdit5->SetValue(g3);
    const std::string title = form.PictureFileName();
    for (auto _ : state) {
        std::filesystem::remove(test::PdfFileFor(title));
        const auto before = test::PrintJobs();
        std::chrono::steady_clock::time_point ok;
        test::ModalBoxWatcher watcher([&](QMessageBox& box) {
            ok = std::chrono::steady_clock::now();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        QTest::mouseClick(form.Button3, Qt::LeftButton);
        while (test::PrintJobs().size() == before.size())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto queued = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(queued - ok).count());
        // The next print waits for this one to be printed.
        test::WaitForNewJobsDone(before, std::chrono::seconds(600));
        std::filesystem::remove(test::PdfFileFor(title));
    }
    state.counters["doc_MB"] = static_cast<double>(ThePrinter().lastDocument().documentBytes) / 1e6;
    state.counters["queue_ms"] = ThePrinter().lastDocument().queueSeconds * 1e3;
}

void BM_PrintQueueDefault(benchmark::State& state) { PrintThroughQueue(state, 110, 38, 20); }
void BM_PrintQueueLargest(benchmark::State& state) { PrintThroughQueue(state, 17, 143, 144); }

BENCHMARK(BM_PrintDefault)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrintLargest)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_PrintQueueDefault)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_PrintQueueLargest)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);

} // namespace
} // namespace gyr

int main(int argc, char** argv)
{
    gyr::test::OffscreenApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
