// Tracing speed on a pixel buffer, in points per second: the plain loop
// against the fast tracer, on the default figure, on the largest cycle count
// at slow factor 1 and (fast tracer only) at slow factor 100.
#include "render/DrawFigure.h"
#include "render/FastTracer.h"
#include "surface/PixelBuffer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>

namespace gyr {
namespace {

FigureSettings DefaultFigure() { return FigureSettings{}; }

FigureSettings LargeCycleFigure(std::int32_t slow)
{
    FigureSettings s;
    s.g1 = 17, s.g2 = 143, s.g3 = 144, s.cycle = 20592, s.slow = slow;
    return s;
}

// The reference pictures drawn so far, by figure name, so the fast tracer's
// run can check its picture against the same figure's when there is one.
std::map<std::string, PixelBuffer>& ReferencePictures()
{
    static std::map<std::string, PixelBuffer> pictures;
    return pictures;
}

bool SamePixels(const PixelBuffer& a, const PixelBuffer& b)
{
    const auto size = static_cast<std::size_t>(a.width()) * static_cast<std::size_t>(a.height());
    return a.width() == b.width() && a.height() == b.height() && std::equal(a.data(), a.data() + size, b.data());
}

// The fast tracer as every command runs it, keeping what it did.
FastTraceStats gFastStats;
void TraceFastKeepingStats(const Figure& fig, Surface& surface, const FigureControls& controls)
{
    FastTraceOptions options;
    options.stats = &gFastStats;
    TraceFastWith(fig, surface, controls, options);
}

void TraceOnBuffer(benchmark::State& state, const std::string& name, const FigureSettings& settings,
                   CurveTracer tracer)
{
    PixelBuffer buffer(800, 600, kWhite);
    PixelSurface surface(buffer);
    for (auto _ : state) {
        buffer.fill(kWhite);
        DrawFigureOn(surface, 800, 600, 0, settings, tracer);
        benchmark::DoNotOptimize(buffer.data());
    }
    const double points = static_cast<double>(settings.cycle) * settings.slow * 360 + 1;
    state.counters["points"] = points;
    state.counters["points_per_s"] = benchmark::Counter(points, benchmark::Counter::kIsIterationInvariantRate);

    if (tracer == TraceFastKeepingStats) {
        state.counters["exact_steps"] = static_cast<double>(gFastStats.exactSteps);
        state.counters["drawn_points"] = static_cast<double>(gFastStats.pathPoints);
    }

    auto& pictures = ReferencePictures();
    if (tracer == TraceReference) {
        pictures[name] = buffer;
    } else if (const auto found = pictures.find(name); found != pictures.end()) {
        if (!SamePixels(found->second, buffer))
            state.SkipWithError("the fast picture differs from the reference picture");
    }
}

void BM_ReferenceDefault(benchmark::State& state) { TraceOnBuffer(state, "default", DefaultFigure(), TraceReference); }
void BM_FastDefault(benchmark::State& state)
{
    TraceOnBuffer(state, "default", DefaultFigure(), TraceFastKeepingStats);
}
void BM_ReferenceLargeCycle(benchmark::State& state)
{
    TraceOnBuffer(state, "large", LargeCycleFigure(1), TraceReference);
}
void BM_FastLargeCycle(benchmark::State& state)
{
    TraceOnBuffer(state, "large", LargeCycleFigure(1), TraceFastKeepingStats);
}
void BM_FastLargestSlow100(benchmark::State& state)
{
    TraceOnBuffer(state, "largest", LargeCycleFigure(100), TraceFastKeepingStats);
}

// Wall-clock time: the fast tracer works on several threads.
BENCHMARK(BM_ReferenceDefault)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FastDefault)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReferenceLargeCycle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_FastLargeCycle)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_FastLargestSlow100)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

} // namespace
} // namespace gyr

BENCHMARK_MAIN();
