// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's "&Draw", end to end: a real click on the button of a window
// on the offscreen platform, until the figure and its legend are in the
// window's picture. Wall-clock time and the processor time of all threads:
// the default figure, the largest the controls allow (G1 17, G2 143, G3
// 144) and the largest at slow factor 100 (741,312,001 points).
#include "support/Form1Fixture.h"
#include "support/OffscreenApplication.h"

#include <QTest>
#include <benchmark/benchmark.h>

namespace gyr {
namespace {

void DrawInWindow(benchmark::State& state, int g1, int g2, int g3, int slow)
{
    test::Form1Window window;
    TForm1& form = window.form();
    form.SpinEdit1->SetValue(g1);
    form.SpinEdit2->SetValue(g2);
    form.SpinEdit5->SetValue(g3);
    form.SpinEdit4->SetValue(slow);
    for (auto _ : state)
        QTest::mouseClick(form.Button1, Qt::LeftButton);
    state.counters["width"] = form.ClientWidth();
    state.counters["height"] = form.ClientHeight();
}

void BM_WindowDrawDefault(benchmark::State& state) { DrawInWindow(state, 110, 38, 20, 1); }
void BM_WindowDrawLargest(benchmark::State& state) { DrawInWindow(state, 17, 143, 144, 1); }
void BM_WindowDrawLargestSlow100(benchmark::State& state) { DrawInWindow(state, 17, 143, 144, 100); }

BENCHMARK(BM_WindowDrawDefault)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_WindowDrawLargest)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Repetitions(3);
BENCHMARK(BM_WindowDrawLargestSlow100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(1)
    ->Repetitions(3);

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
