// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tracing speed on a pixel buffer, in points per second: the plain loop
// against the fast tracer, on the default figure, on the largest cycle count
// at slow factor 1 and (fast tracer only) at slow factor 100; and the fast
// tracer on the worst figures that values typed outside the controls'
// ranges give (the plain loop would take half an hour and more on each).
#include "render/DrawFigure.h"
#include "render/FastTracer.h"
#include "surface/PixelBuffer.h"
#include "system/Int32.h"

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
    s.g1 = 17, s.g2 = 143, s.g3 = 144, s.cycleCount = 20592, s.slow = slow;
    return s;
}

// The worst typed settings found: N near 2^31 with a pen's arm of 2^33
// pixels and more, so that the fast way's bound passes a quarter pixel.
// Typed slow factor and pen hole: 2,147,472,720 steps, arm 2^33.
FigureSettings TypedSlowAndHoleFigure()
{
    FigureSettings s;
    s.slow = 156979, s.hole = 2147483647;
    return s;
}

// The same slow factor with the pen hole in range, for comparison.
FigureSettings TypedSlowFigure()
{
    FigureSettings s;
    s.slow = 156979;
    return s;
}

// G3 alone typed, with G2 "out": the extent wraps to 28, the second arm is
// 2^34 pixels long and the cycle count 113,025,414 (2,034,443,376 steps).
FigureSettings TypedGearFigure()
{
    FigureSettings s;
    s.g3 = 2147483607, s.g2Placement = 1, s.cycleCount = 113025414;
    return s;
}

// G1 and G3 typed (the window's freeze of 39 minutes): the extent wraps to
// 2, 1,130,620,160 steps, the second angle reaches 10^15 radians on an arm
// of 2^37 pixels, where the stored angles are tracked step by step.
FigureSettings TypedGearsFigure()
{
    FigureSettings s;
    s.g1 = 2147481696, s.g3 = 1073742839, s.cycleCount = -56511712;
    return s;
}

// Gears typed within the picture's scale: 471,864,600 steps, the second
// angle turning 1,830 radians a step on an arm of 34 pixels, so that every
// segment crosses the picture; painting them is most of the time.
FigureSettings TypedDenseFigure()
{
    FigureSettings s;
    s.g1 = 1048576, s.g2 = 10, s.g3 = 262147, s.cycleCount = 1310735;
    return s;
}

// The largest cycle count of the controls at slow factor 100 with the pen
// hole typed: 741,312,000 steps, arm 2^34.
FigureSettings TypedHoleLargestFigure()
{
    FigureSettings s = LargeCycleFigure(100);
    s.hole = 2147483647;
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

// The plain loop, or the fast tracer as every command runs it.
enum class Tracer { Reference, Fast };

void TraceOnBuffer(benchmark::State& state, const std::string& name, const FigureSettings& settings, Tracer way)
{
    FastTraceStats fastStats;
    const CurveTracer tracer =
        way == Tracer::Reference ? CurveTracer(TraceReference) : CurveTracer(FastTracerWith({.stats = &fastStats}));
    PixelBuffer buffer(800, 600, kWhite);
    PixelSurface surface(buffer);
    for (auto _ : state) {
        buffer.fill(kWhite);
        DrawFigureOn(surface, 800, 600, 0, settings, tracer);
        benchmark::DoNotOptimize(buffer.data());
    }
    // The drawing's own 32-bit product.
    const double points = MulWrap(MulWrap(settings.cycleCount, settings.slow), 360) + 1.0;
    state.counters["points"] = points;
    state.counters["points_per_s"] = benchmark::Counter(points, benchmark::Counter::kIsIterationInvariantRate);

    if (way == Tracer::Fast) {
        state.counters["exact_steps"] = static_cast<double>(fastStats.exactSteps);
        state.counters["drawn_points"] = static_cast<double>(fastStats.pathPoints);
    }

    auto& pictures = ReferencePictures();
    if (way == Tracer::Reference) {
        pictures[name] = buffer;
    } else if (const auto found = pictures.find(name); found != pictures.end()) {
        if (!SamePixels(found->second, buffer))
            state.SkipWithError("the fast picture differs from the reference picture");
    }
}

void BM_ReferenceDefault(benchmark::State& state) { TraceOnBuffer(state, "default", DefaultFigure(), Tracer::Reference); }
void BM_FastDefault(benchmark::State& state)
{
    TraceOnBuffer(state, "default", DefaultFigure(), Tracer::Fast);
}
void BM_ReferenceLargeCycle(benchmark::State& state)
{
    TraceOnBuffer(state, "large", LargeCycleFigure(1), Tracer::Reference);
}
void BM_FastLargeCycle(benchmark::State& state)
{
    TraceOnBuffer(state, "large", LargeCycleFigure(1), Tracer::Fast);
}
void BM_FastLargestSlow100(benchmark::State& state)
{
    TraceOnBuffer(state, "largest", LargeCycleFigure(100), Tracer::Fast);
}

void BM_FastTypedSlow(benchmark::State& state)
{
    TraceOnBuffer(state, "typed slow", TypedSlowFigure(), Tracer::Fast);
}
void BM_FastTypedSlowAndHole(benchmark::State& state)
{
    TraceOnBuffer(state, "typed slow and hole", TypedSlowAndHoleFigure(), Tracer::Fast);
}
void BM_FastTypedGear(benchmark::State& state)
{
    TraceOnBuffer(state, "typed gear", TypedGearFigure(), Tracer::Fast);
}
void BM_FastTypedGears(benchmark::State& state)
{
    TraceOnBuffer(state, "typed gears", TypedGearsFigure(), Tracer::Fast);
}
void BM_FastTypedDense(benchmark::State& state)
{
    TraceOnBuffer(state, "typed dense", TypedDenseFigure(), Tracer::Fast);
}
void BM_FastTypedHoleLargest(benchmark::State& state)
{
    TraceOnBuffer(state, "typed hole largest", TypedHoleLargestFigure(), Tracer::Fast);
}

// The largest figure on a 16384 x 12288 poster (pen 13 pixels wide), drawn
// in bands of rows; the legend is left out (no fonts here).
void PosterOfLargest(benchmark::State& state, std::int32_t slow)
{
    FastTraceStats stats;
    PixelBuffer buffer(16384, 12288, kWhite);
    PixelSurface surface(buffer);
    for (auto _ : state) {
        buffer.fill(kWhite);
        DrawFigureOn(surface, buffer.width(), buffer.height(), 0, LargeCycleFigure(slow),
                     FastTracerWith({.stats = &stats}));
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["drawn_points"] = static_cast<double>(stats.pathPoints);
    state.counters["banded"] = stats.banded ? 1 : 0;
}
void BM_PosterLargest(benchmark::State& state) { PosterOfLargest(state, 1); }
void BM_PosterLargestSlow100(benchmark::State& state) { PosterOfLargest(state, 100); }

// The typed figures once each, three times, with the CPU time of all
// threads beside the wall-clock time.
void TypedBenchmark(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1)->Repetitions(3);
}

// Wall-clock time: the fast tracer works on several threads.
BENCHMARK(BM_ReferenceDefault)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FastDefault)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReferenceLargeCycle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_FastLargeCycle)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_FastLargestSlow100)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_PosterLargest)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_PosterLargestSlow100)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(BM_FastTypedSlow)->Apply(TypedBenchmark);
BENCHMARK(BM_FastTypedSlowAndHole)->Apply(TypedBenchmark);
BENCHMARK(BM_FastTypedGear)->Apply(TypedBenchmark);
BENCHMARK(BM_FastTypedHoleLargest)->Apply(TypedBenchmark);
BENCHMARK(BM_FastTypedGears)->Apply(TypedBenchmark);
BENCHMARK(BM_FastTypedDense)->Apply(TypedBenchmark);

} // namespace
} // namespace gyr

BENCHMARK_MAIN();
