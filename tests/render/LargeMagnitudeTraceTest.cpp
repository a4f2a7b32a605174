// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The fast tracer against the plain loop where typed values make the pen's
// arm enormous (a pen hole or a gear typed near the 32-bit limits): the same
// points off pixel surfaces, and on pixel surfaces the same pixels, pen and
// position at the end, and the same errors, although most steps there keep
// a fast point because their segments pass the picture by. Whole figures
// where the plain loop can draw them in a test; for the worst figures (up to
// 2^31 steps) the bound at sampled steps and runs of steps computed both
// ways.
#include "render/DrawFigure.h"
#include "render/FastTracer.h"
#include "render/WheelColor.h"
#include "render/trace/FastTracePlan.h"
#include "render/trace/StepPoints.h"
#include "surface/LineWalk.h"
#include "surface/PixelBuffer.h"

#include "TraceComparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace gyr {
namespace {

constexpr std::int32_t kLargest = 2147483647;
// G3 typed so that the extent wraps to 2 (G1 110, G2 38, both "in"): every
// radius but r1 and r2 grows about 2^30 times.
constexpr std::int32_t kExtentTwoG3 = 2147483632;

struct MagnitudeCase {
    std::string name;
    FigureSettings settings;
    int width = 632, height = 453, bgIndex = 0;
    std::vector<PixelRect> excluded;
    bool precise = false;  // the fast way serves off pixel surfaces too
};

void PrintTo(const MagnitudeCase& c, std::ostream* os) { *os << c.name; }

MagnitudeCase Case(const std::string& name, void (*change)(FigureSettings&), bool precise = false)
{
    MagnitudeCase c{name, FigureSettings{}, 632, 453, 0, {}};
    change(c.settings);
    c.precise = precise;
    return c;
}

std::vector<MagnitudeCase> Cases()
{
    std::vector<MagnitudeCase> cases = {
        // The pen's arm about 2^33 pixels long.
        Case("hole 2^31-1", [](FigureSettings& s) { s.hole = kLargest; }),
        Case("hole -2^31, hole max 30", [](FigureSettings& s) { s.hole = -kLargest - 1, s.holeMax = 30; }),
        Case("hole 2^31-1, slow 50", [](FigureSettings& s) { s.hole = kLargest, s.slow = 50, s.cycleCount = 1; }, true),
        Case("hole 2^31-1, one turn", [](FigureSettings& s) { s.hole = kLargest, s.cycleCount = 1; }, true),
        // G3 typed near 2^31 with G2 "out": the second arm about 2^34 long,
        // turning 0.05 radians a step, so that points jump 2^29 pixels.
        Case("G3 2^31-41, G2 out",
             [](FigureSettings& s) { s.g3 = kLargest - 40, s.g2Placement = 1, s.g3Rotation = 1, s.cycleCount = 40; }),
        Case("G3 2^31-41, G2 out, one turn",
             [](FigureSettings& s) { s.g3 = kLargest - 40, s.g2Placement = 1, s.cycleCount = 1; }, true),
        // Extent 2 and a large hole: arms of 2^47, 2^55, 2^60 and 2^62.3
        // pixels, where every step comes near a rounding half.
        Case("extent 2, hole 10000", [](FigureSettings& s) { s.g3 = kExtentTwoG3, s.hole = 10000, s.cycleCount = 20; }),
        Case("extent 2, hole 2^21", [](FigureSettings& s) { s.g3 = kExtentTwoG3, s.hole = 1 << 21, s.cycleCount = 20; }),
        Case("extent 2, hole 2^26",
             [](FigureSettings& s) { s.g3 = kExtentTwoG3, s.hole = 1 << 26, s.cycleCount = 20, s.colourPosition = 5, s.colourAngle = 3; }),
        Case("extent 2, hole 2^28", [](FigureSettings& s) { s.g3 = kExtentTwoG3, s.hole = 1 << 28, s.cycleCount = 20; }),
    };
    MagnitudeCase wide = Case("hole 2^31-1, wide pen and panels", [](FigureSettings& s) { s.hole = kLargest; });
    wide.width = 2400, wide.height = 600, wide.bgIndex = 1;
    wide.excluded = {{1900, 0, 2400, 600}, {100, 100, 160, 140}};
    cases.push_back(wide);
    return cases;
}

std::string TestName(const ::testing::TestParamInfo<MagnitudeCase>& info)
{
    std::string n = info.param.name;
    std::replace_if(n.begin(), n.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return n;
}

class LargeMagnitude : public ::testing::TestWithParam<MagnitudeCase> {};

TEST_P(LargeMagnitude, SamePictureOnPixelSurfaces)
{
    const MagnitudeCase& c = GetParam();
    auto draw = [&](const CurveTracer& tracer) {
        return test::DrawPicture(c.settings, c.width, c.height, c.bgIndex, tracer, c.excluded);
    };
    const test::FinishedPicture reference = draw(TraceReference);
    ASSERT_TRUE(reference.error.empty()) << c.name;
    EXPECT_TRUE(draw(TraceFast) == reference) << c.name;
    // In order, chunk by chunk on three workers.
    FastTraceStats inChunks;
    EXPECT_TRUE(draw(test::FastTracerInto(inChunks, test::kInSmallChunks)) == reference) << c.name << " in chunks";
    EXPECT_TRUE(inChunks.fastWay) << c.name;
    // In layers; and only the few steps whose segments may cross the
    // picture near a rounding half are computed exactly.
    FastTraceStats stats;
    EXPECT_TRUE(draw(test::FastTracerInto(stats, test::kInLayers)) == reference) << c.name << " in layers";
    EXPECT_TRUE(stats.fastWay && stats.layered) << c.name;
    const Figure fig = test::Prepared(c.settings, c.height);
    EXPECT_LT(stats.exactSteps, fig.N / 20 + 10) << c.name;
    // With one processor: one layer, the picture itself.
    FastTraceStats onOne;
    EXPECT_TRUE(draw(test::FastTracerInto(onOne, {.workers = 1, .layeredFrom = 1})) == reference)
        << c.name << " on one processor";
    EXPECT_TRUE(onOne.layered) << c.name;
}

// Off pixel surfaces every point is exact: the fast way where the bound is
// tight, the exact step everywhere otherwise.
TEST_P(LargeMagnitude, SamePointsOffPixelSurfaces)
{
    const MagnitudeCase& c = GetParam();
    const test::VisibleTrace reference = test::Record(c.settings, c.width, c.height, TraceReference);
    ASSERT_TRUE(reference.error.empty()) << c.name;
    for (const FastTraceOptions& options : {FastTraceOptions{}, test::kInSmallChunks}) {
        FastTraceStats stats;
        const test::VisibleTrace fast = test::Record(c.settings, c.width, c.height, test::FastTracerInto(stats, options));
        EXPECT_TRUE(fast == reference) << c.name << ": " << test::FirstDifference(fast, reference);
        EXPECT_EQ(stats.fastWay, c.precise) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(TypedValues, LargeMagnitude, ::testing::ValuesIn(Cases()), TestName);

// Beyond what the fast way handles (a coordinate could pass 2^63) every step
// is exact, and a step whose coordinate passes 2^63 fails with the same
// error, leaving the same picture, on pixel surfaces too.
TEST(LargeMagnitude, CoordinatesPast64BitsFailAtTheSameStep)
{
    struct Failing {
        std::string name;
        FigureSettings settings;
    };
    std::vector<Failing> cases;
    {
        FigureSettings s;
        s.g3 = kExtentTwoG3, s.hole = 1 << 29, s.cycleCount = 20;
        cases.push_back({"at the first step", s});
    }
    {
        FigureSettings s;
        s.g1 = 1, s.g2 = -kLargest - 1, s.g3 = kLargest;
        s.g2Placement = 2, s.g3Placement = 2, s.hole = 197924711, s.cycleCount = 2;
        cases.push_back({"midway", s});
    }
    for (const Failing& c : cases) {
        const test::FinishedPicture reference = test::DrawPicture(c.settings, 640, 480, 0, TraceReference);
        ASSERT_FALSE(reference.error.empty()) << c.name;
        for (const CurveTracer& tracer : {CurveTracer(TraceFast), CurveTracer(FastTracerWith(test::kInSmallChunks)),
                                          CurveTracer(FastTracerWith(test::kInLayers))})
            EXPECT_TRUE(test::DrawPicture(c.settings, 640, 480, 0, tracer) == reference) << c.name;
    }
}

// The worst figures that typed values give, each over 700 million steps,
// and one with the longest arms the fast way handles.
struct WorstFigure {
    std::string name;
    FigureSettings settings;
};

std::vector<WorstFigure> WorstFigures()
{
    std::vector<WorstFigure> figures;
    {
        // The slow factor and the pen hole typed: 2,147,472,720 steps.
        FigureSettings s;
        s.slow = 156979, s.hole = kLargest;
        figures.push_back({"slow 156979, hole 2^31-1", s});
    }
    {
        // G3 alone typed, the cycle count it gives: 2,034,443,376 steps.
        FigureSettings s;
        s.g3 = kLargest - 40, s.g2Placement = 1, s.cycleCount = 113025414;
        figures.push_back({"G3 2^31-41, G2 out", s});
    }
    {
        // The largest cycle count of the controls at slow factor 100, the
        // hole typed: 741,312,000 steps.
        FigureSettings s;
        s.g1 = 17, s.g2 = 143, s.g3 = 144, s.cycleCount = 20592, s.slow = 100, s.hole = kLargest;
        figures.push_back({"17/143/144, slow 100, hole 2^31-1", s});
    }
    {
        // Arms of 2^62.3 pixels, just within the fast way's reach.
        FigureSettings s;
        s.g3 = kExtentTwoG3, s.hole = 1 << 28, s.cycleCount = 5000000;
        figures.push_back({"extent 2, hole 2^28", s});
    }
    return figures;
}

TEST(LargeMagnitude, BoundHoldsAtSampledStepsOfTheWorstFigures)
{
    std::mt19937_64 random(29);
    for (const WorstFigure& w : WorstFigures()) {
        const Figure fig = test::Prepared(w.settings, 453);
        const FastTracePlan plan(fig);
        ASSERT_TRUE(plan.usable()) << w.name;
        std::uniform_int_distribution<std::int64_t> step(0, fig.N);
        for (int k = 0; k < 120; ++k) {
            const std::int64_t i = k < 3 ? fig.N - k : step(random);
            const RealPoint exact = ExactRealPoint(fig, i);
            const RealPoint fast = plan.estimate(i);
            ASSERT_LE(std::abs(fast.x - exact.x), plan.errorBound(i)) << w.name << ", step " << i;
            ASSERT_LE(std::abs(fast.y - exact.y), plan.errorBound(i)) << w.name << ", step " << i;
        }
    }
}

// Steps first … last of a figure as the fast way hands them on, with the
// colour of each step.
std::vector<PathPoint> FastRun(const Figure& fig, const FastTracePlan& plan, std::int64_t first, std::int64_t last,
                               std::optional<ReachBox> reach)
{
    std::vector<PathPoint> points;
    auto sink = [&](const NewPoints& batch) {
        for (int k = 0; k < batch.count; ++k) {
            const auto n = static_cast<std::size_t>(k);
            points.push_back({batch.x[n], batch.y[n], WheelColor(BandOf(fig, 0, batch.step[n]))});
        }
    };
    const TracePoint before = ExactPoint(fig, first - 1);
    const StepRun run = ForEachNewPoint(fig, plan, first, last, &before, sink, reach);
    EXPECT_FALSE(run.failure);
    return points;
}

// The same steps the plain way: each step's exact point that moves the pen.
std::vector<PathPoint> PlainRun(const Figure& fig, std::int64_t first, std::int64_t last)
{
    std::vector<PathPoint> points;
    TracePoint pen = ExactPoint(fig, first - 1);
    for (std::int64_t i = first; i <= last; ++i) {
        const TracePoint p = ExactPoint(fig, i);
        if (p == pen)
            continue;
        points.push_back({p.x, p.y, WheelColor(BandOf(fig, 0, i))});
        pen = p;
    }
    return points;
}

struct RunPicture {
    PixelBuffer pixels;
    int x = 0, y = 0;
};

RunPicture Drawn(const Figure& fig, std::int64_t first, const std::vector<PathPoint>& points)
{
    RunPicture picture{PixelBuffer(632, 453, kBlack)};
    PixelSurface surface(picture.pixels);
    const TracePoint before = ExactPoint(fig, first - 1);
    surface.moveTo(before.x, before.y);
    surface.drawPath(points);
    picture.x = surface.currentX();
    picture.y = surface.currentY();
    return picture;
}

bool SamePixels(const PixelBuffer& a, const PixelBuffer& b)
{
    return std::equal(a.data(), a.data() + 632 * 453, b.data());
}

// The last steps of the worst figures: the same points off pixel surfaces;
// on a pixel surface the same pixels, and the pen ends at the exact last
// point.
TEST(LargeMagnitude, LastStepsOfTheWorstFiguresMatch)
{
    for (const WorstFigure& w : WorstFigures()) {
        const Figure fig = test::Prepared(w.settings, 453);
        const FastTracePlan plan(fig);
        const std::int64_t first = fig.N - 1500;
        const std::vector<PathPoint> plain = PlainRun(fig, first, fig.N);
        EXPECT_EQ(FastRun(fig, plan, first, fig.N, std::nullopt), plain) << w.name;

        const RunPicture reference = Drawn(fig, first, plain);
        const RunPicture fast = Drawn(fig, first, FastRun(fig, plan, first, fig.N, PaintReach(632, 453, 1)));
        EXPECT_TRUE(SamePixels(fast.pixels, reference.pixels)) << w.name;
        const TracePoint last = ExactPoint(fig, fig.N);
        EXPECT_EQ(fast.x, last.x) << w.name;
        EXPECT_EQ(fast.y, last.y) << w.name;
    }
}

// Where the second figure's pen crosses the picture: blocks of its last 2^21
// steps in which some step is still to be computed exactly, each compared
// with the plain loop on a run of steps around it.
TEST(LargeMagnitude, CrossingsOfThePictureMatch)
{
    const WorstFigure w = WorstFigures()[1];
    const Figure fig = test::Prepared(w.settings, 453);
    const FastTracePlan plan(fig);
    const ReachBox reach = PaintReach(632, 453, 1);
    FastBlockEvaluator evaluator(plan, reach);
    constexpr std::int64_t kBlock = FastBlockEvaluator::kBlock;
    std::vector<std::int64_t> crossings;
    for (std::int64_t block = (fig.N - (1 << 21)) / kBlock; block < fig.N / kBlock && crossings.size() < 30; ++block)
        if (evaluator.evaluate(block, 0, kBlock) > 0)
            crossings.push_back(block * kBlock);
    ASSERT_FALSE(crossings.empty());

    for (std::int64_t base : crossings) {
        const std::int64_t first = base - 700, last = std::min<std::int64_t>(fig.N, base + kBlock + 700);
        const RunPicture reference = Drawn(fig, first, PlainRun(fig, first, last));
        const RunPicture fast = Drawn(fig, first, FastRun(fig, plan, first, last, reach));
        EXPECT_TRUE(SamePixels(fast.pixels, reference.pixels)) << "steps " << first << " to " << last;
    }
}

// The fast tracer's options with its bound loosened by slack pixels, so that every
// step comes near a half and only whether its segments may reach the
// picture decides whether it is computed exactly: figures that cross the
// picture again and again test that decision far more often than the
// figures above, which hardly ever come near the picture. In layers from
// layeredFrom steps, and in small chunks below.
constexpr FastTraceOptions Loosely(double slack, std::int64_t layeredFrom)
{
    return {.workers = 3, .chunkSteps = layeredFrom > 1 ? 700 : 0, .layeredFrom = layeredFrom, .boundSlack = slack};
}

struct LooseCase {
    std::string name;
    std::int32_t hole;
    FastTraceOptions layered, inChunks;
    int width = 632, height = 453;
    std::vector<PixelRect> excluded;
};

void PrintTo(const LooseCase& c, std::ostream* os) { *os << c.name; }

class LooseBound : public ::testing::TestWithParam<LooseCase> {};

TEST_P(LooseBound, SamePictureWhereThePenLeavesAndCrossesThePicture)
{
    const LooseCase& c = GetParam();
    FigureSettings s;
    s.hole = c.hole, s.cycleCount = 8, s.colourAngle = 2;
    const test::FinishedPicture reference = test::DrawPicture(s, c.width, c.height, 0, TraceReference, c.excluded);
    ASSERT_TRUE(reference.error.empty());
    const auto painted = std::count_if(reference.pixels.begin(), reference.pixels.end(),
                                       [](std::uint32_t p) { return (p & 0xFFFFFF) != kBlack; });
    EXPECT_GT(painted, 500);
    FastTraceStats stats;
    EXPECT_TRUE(test::DrawPicture(s, c.width, c.height, 0, test::FastTracerInto(stats, c.layered), c.excluded) ==
                reference)
        << "in layers";
    EXPECT_TRUE(stats.layered);
    EXPECT_TRUE(test::DrawPicture(s, c.width, c.height, 0, FastTracerWith(c.inChunks), c.excluded) == reference)
        << "in chunks";
    // Steps far enough from the picture kept their fast points.
    const Figure fig = test::Prepared(s, c.height);
    EXPECT_LT(stats.exactSteps, fig.N * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, LooseBound,
    ::testing::Values(LooseCase{"hole_60_slack_1", 60, Loosely(1, 1), Loosely(1, 1 << 30), 632, 453, {}},
                      LooseCase{"hole_100_slack_40", 100, Loosely(40, 1), Loosely(40, 1 << 30), 632, 453, {}},
                      LooseCase{"hole_150_slack_4", 150, Loosely(4, 1), Loosely(4, 1 << 30), 632, 453, {}},
                      LooseCase{"hole_400_slack_40_wide_pen",
                                400,
                                Loosely(40, 1),
                                Loosely(40, 1 << 30),
                                2400,
                                600,
                                {{1900, 0, 2400, 600}, {300, 250, 360, 300}}}),
    [](const auto& info) { return info.param.name; });

// The decision itself: every step near a half that keeps its fast point
// takes part only in segments that paint nothing, wherever within the bound
// (and the rounding) its ends lie. Checked by painting the segments between
// the exact points, and between points moved to the corners of the bound.
// Whether the segments into and out of step i, between the exact points or
// between points moved offset pixels towards the corners, walk a pixel that
// a pen penWidth wide would paint into a 632 × 453 picture from.
bool SegmentsAroundPaint(const Figure& fig, std::int64_t i, int offset, int penWidth)
{
    const PixelBox reach{-penWidth, -penWidth, 632 + penWidth, 453 + penWidth};
    bool paints = false;
    for (int corner = 0; corner < 5; ++corner) {
        TracePoint ends[3];
        for (int k = 0; k < 3; ++k) {
            const TracePoint p = ExactPoint(fig, i - 1 + k);
            const int sx = ((corner + k) & 1) ? 1 : -1, sy = ((corner + k) & 2) ? 1 : -1;
            ends[k] = corner == 0 ? p : TracePoint{p.x + sx * offset, p.y + sy * offset};
        }
        for (int k = 0; k < 2; ++k)
            WalkSegment(ends[k].x, ends[k].y, ends[k + 1].x, ends[k + 1].y, reach,
                        [&](std::int64_t, std::int64_t) { paints = true; });
    }
    return paints;
}

TEST(LargeMagnitude, KeptFastPointsTakePartOnlyInSegmentsThatPaintNothing)
{
    for (const int slack : {1, 40}) {
        for (const int penWidth : {1, 3}) {
            FigureSettings s;
            s.hole = 70, s.cycleCount = 8;
            const Figure fig = test::Prepared(s, 453);
            const FastTracePlan plan(fig, slack);
            FastBlockEvaluator careful(plan);
            FastBlockEvaluator sorting(plan, PaintReach(632, 453, penWidth));
            constexpr std::int64_t kBlock = FastBlockEvaluator::kBlock;
            int kept = 0;
            for (std::int64_t block = 0; block * kBlock <= fig.N; ++block) {
                const int jBegin = block == 0 ? 1 : 0;
                const auto jEnd = static_cast<int>(std::min<std::int64_t>(kBlock, fig.N - block * kBlock + 1));
                careful.evaluate(block, jBegin, jEnd);
                sorting.evaluate(block, jBegin, jEnd);
                for (int j = jBegin; j < jEnd; ++j) {
                    if (!careful.nearHalf()[j] || sorting.nearHalf()[j])
                        continue;
                    ++kept;
                    const std::int64_t i = block * kBlock + j;
                    ASSERT_LT(i, fig.N) << "the last point is where the pen ends";
                    const auto offset = static_cast<int>(plan.errorBound(i + 1) + 0.5);
                    ASSERT_FALSE(SegmentsAroundPaint(fig, i, offset, penWidth))
                        << "step " << i << ", slack " << slack << ", pen " << penWidth;
                }
            }
            // The figure both crosses the picture and leaves it far behind.
            EXPECT_GT(kept, fig.N / 10) << "slack " << slack;
        }
    }
}

} // namespace
} // namespace gyr
