// Tracing speed on a pixel buffer, in points per second.
#include "platform/PixelBuffer.h"
#include "render/DrawFigure.h"

#include <benchmark/benchmark.h>

namespace gyr {
namespace {

FigureSettings DefaultFigure() { return FigureSettings{}; }

FigureSettings LargeCycleFigure()
{
    FigureSettings s;
    s.g1 = 17, s.g2 = 143, s.g3 = 144, s.cycle = 20592;
    return s;
}

void TraceOnBuffer(benchmark::State& state, const FigureSettings& settings, CurveTracer tracer)
{
    PixelBuffer buffer(800, 600, kWhite);
    PixelSurface surface(buffer);
    for (auto _ : state) {
        DrawFigureOn(surface, 800, 600, 0, settings, tracer);
        benchmark::DoNotOptimize(buffer.data());
    }
    const double points = static_cast<double>(settings.cycle) * settings.slow * 360 + 1;
    state.counters["points"] = points;
    state.counters["points_per_s"] = benchmark::Counter(points, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ReferenceDefault(benchmark::State& state) { TraceOnBuffer(state, DefaultFigure(), TraceReference); }
void BM_ReferenceLargeCycle(benchmark::State& state) { TraceOnBuffer(state, LargeCycleFigure(), TraceReference); }

BENCHMARK(BM_ReferenceDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceLargeCycle)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace gyr

BENCHMARK_MAIN();
