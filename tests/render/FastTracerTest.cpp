// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The fast tracer against the plain loop: the same moves, the same points
// that move the pen, each in the same colour, the same pen colour and
// position at the end, the same error at the same step, and the same pixels.
#include "render/DrawFigure.h"
#include "render/FastTracer.h"
#include "render/trace/FastTracePlan.h"
#include "samples/SampleSettings.h"
#include "surface/PixelBuffer.h"

#include "TraceComparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

namespace gyr {
namespace {

// Traces in test::kInSmallChunks, so chunk boundaries are compared against the reference as well
// as the default fast tracer.
const CurveTracer kTraceFastInSmallChunks = FastTracerWith(test::kInSmallChunks);

// Cases without a size are drawn at 640 by 480.
struct TraceCase {
    std::string name;
    FigureSettings settings;
    int width = 640, height = 480;
};

// The built-in samples, as the window loads them.
FigureSettings Sample(std::size_t k)
{
    // k must be below SampleTable().size(); the table is indexed without a check.
    return SampleSettings(SampleTable()[k]);
}

// Built once, when INSTANTIATE_TEST_SUITE_P below evaluates it, and each entry becomes one
// parameterised test.
std::vector<TraceCase> Cases()
{
    std::vector<TraceCase> cases;
    cases.push_back({"default", FigureSettings{}, 632, 453});
    {
        FigureSettings s;
        s.g1 = 96, s.g2 = 30, s.g3 = 24, s.g2Placement = 1, s.g3Rotation = 1, s.hole = 7, s.colourPosition = 3, s.colourAngle = 6;
        s.cycleCount = 5;
        cases.push_back({"outside clockwise", s, 640, 480});
    }
    // Every pen hole 0 … 30 with each hole max, through all placements and
    // rotations, one turn of the first arm each.
    for (int holeMax : {10, 20, 30}) {
        for (int hole = 0; hole <= 30; ++hole) {
            FigureSettings s;
            // shape runs through 0 … 7 as hole and holeMax vary, and its three bits pick G2
            // placement, G3 placement and G3 rotation; hole 5 with holeMax 20 gives (5 + 2) % 8 =
            // 7, all three bits set.
            const int shape = (hole + holeMax / 10) % 8;
            s.g1 = 60 + hole, s.g2 = 24 + holeMax, s.g3 = 18 + hole % 7;
            s.g2Placement = shape & 1, s.g3Placement = (shape >> 1) & 1, s.g3Rotation = (shape >> 2) & 1;
            // hole % 6 cycles the colour angle through the first six entries of kColourAngles.
            s.hole = hole, s.holeMax = holeMax, s.colourAngle = kColourAngles[static_cast<std::size_t>(hole % 6)];
            s.cycleCount = 1;
            cases.push_back({"hole " + std::to_string(hole) + " of " + std::to_string(holeMax), s, 400, 300});
        }
    }
    for (int slow : {1, 7, 100}) {
        FigureSettings s;
        s.slow = slow, s.colourPosition = 11, s.colourAngle = 3;
        // Slow 100 draws a single cycle so the step count stays moderate; with N = cycle count ×
        // slow × 360 that is 36000 steps.
        s.cycleCount = slow == 100 ? 1 : 2;
        cases.push_back({"slow " + std::to_string(slow), s, 800, 600});
    }
    for (std::size_t k = 0; k < SampleTable().size(); ++k)
        cases.push_back({"sample " + std::to_string(k), Sample(k), 640, 480});
    // Widths are 200 more than the heights; 453 with 38 cycles is the window height the default
    // figure is checked at.
    for (int height : {1, 2, 3, 20, 21, 22, 43, 453, 601, 1000, 1999, 2000}) {
        FigureSettings s;
        s.cycleCount = height == 453 ? 38 : 2;
        cases.push_back({"height " + std::to_string(height), s, height + 200, height});
    }

    // Values typed outside the controls' ranges.
    auto odd = [&](const std::string& name, auto change) {
        FigureSettings s;
        s.cycleCount = 3;
        change(s);
        cases.push_back({name, s, 640, 480});
    };
    odd("negative colour position", [](FigureSettings& s) { s.colourPosition = -7; });
    // 500 below INT32_MAX, so counting the colour position on passes 2^31 and wraps.
    odd("colour position wrapping past 2^31", [](FigureSettings& s) { s.colourPosition = 2147483647 - 500; });
    odd("colour position times angle wrapping", [](FigureSettings& s) { s.colourPosition = 300000000, s.colourAngle = 9; });
    odd("negative slow and cycle", [](FigureSettings& s) { s.slow = -3, s.cycleCount = -2; });
    odd("negative gear", [](FigureSettings& s) { s.g2 = -38, s.g2Placement = 1; });
    odd("placement and rotation indexes beyond the items", [](FigureSettings& s) {
        s.g2Placement = 2, s.g3Placement = -1, s.g3Rotation = 3;
    });
    odd("hole far beyond the maximum", [](FigureSettings& s) { s.hole = 1000000000; });
    odd("negative hole", [](FigureSettings& s) { s.hole = -25; });
    odd("huge gears with a tiny extent", [](FigureSettings& s) {
        s.g1 = 3, s.g2 = 2147483647, s.g2Placement = 1, s.g3Placement = 2;
    });
    return cases;
}

void PrintTo(const TraceCase& c, std::ostream* os) { *os << c.name; }

class FastTracerMatchesReference : public ::testing::TestWithParam<TraceCase> {};

// The reference must draw without error; then each of the two fast tracers must record an
// identical VisibleTrace, and FirstDifference reports where they part.
TEST_P(FastTracerMatchesReference, SamePointsBandsAndEnd)
{
    const TraceCase& c = GetParam();
    const test::VisibleTrace reference = test::Record(c.settings, c.width, c.height, TraceReference);
    ASSERT_TRUE(reference.error.empty()) << c.name;
    for (const CurveTracer& tracer : {CurveTracer(TraceFast), kTraceFastInSmallChunks}) {
        const test::VisibleTrace fast = test::Record(c.settings, c.width, c.height, tracer);
        EXPECT_TRUE(fast == reference) << c.name << ": " << test::FirstDifference(fast, reference);
    }
}

// gtest allows only letters, digits and underscores in parameter names, so every other character
// of a case name becomes '_'.
INSTANTIATE_TEST_SUITE_P(Figures, FastTracerMatchesReference, ::testing::ValuesIn(Cases()), [](const auto& info) {
    std::string n = info.param.name;
    std::replace_if(n.begin(), n.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return n;
});

// On the default figure at window size the fast way is taken, with fewer than 20 steps recomputed
// exactly against more than 10000 path points.
TEST(FastTracer, RecomputesOnlyStepsNearARoundingHalf)
{
    FigureSettings s;
    FastTraceStats stats;
    test::Record(s, 632, 453, test::FastTracerInto(stats));
    EXPECT_TRUE(stats.fastWay);
    EXPECT_LT(stats.exactSteps, 20);
    EXPECT_GT(stats.pathPoints, 10000);

    // Coordinates near 2^31 loosen the bound so far that, where every point
    // must be exact (off pixel surfaces), every step is computed exactly,
    // and the points still match (the comparison above).
    s.hole = 1000000000;
    test::Record(s, 632, 453, test::FastTracerInto(stats));
    EXPECT_FALSE(stats.fastWay);
    // 13680 is N for the default figure at this size, so every step is computed exactly.
    EXPECT_EQ(stats.exactSteps, 13680);
}

// The fast bound holds: for steps spread over whole figures, the unrounded
// fast point lies within the bound of the exact one.
TEST(FastTracer, ErrorBoundHoldsOverWholeFigures)
{
    struct BoundCase {
        FigureSettings settings;
        int height;
    };
    std::vector<BoundCase> cases;
    {
        FigureSettings largest;
        // Cycle count 20592 with slow 100 gives N = 20592 × 100 × 360 = 741312000 steps.
        largest.g1 = 17, largest.g2 = 143, largest.g3 = 144, largest.cycleCount = 20592, largest.slow = 100;
        cases.push_back({largest, 600});
        largest.slow = 1;
        cases.push_back({largest, 2000});
    }
    // Every fifth sample, to keep the run short.
    for (std::size_t k = 0; k < SampleTable().size(); k += 5)
        cases.push_back({Sample(k), 960});

    // A fixed seed, so the same random steps are tested on every run.
    std::mt19937_64 random(7);
    for (const BoundCase& c : cases) {
        const Figure fig = test::Prepared(c.settings, c.height);
        const FastTracePlan plan(fig);
        ASSERT_TRUE(plan.usable());
        // The margin at the last step must stay below 1e-6.
        EXPECT_LT(plan.margin(fig.N), 1e-6);
        std::uniform_int_distribution<std::int64_t> step(0, fig.N);
        for (int k = 0; k < 300; ++k) {
            // The first three checks are the final steps N, N − 1 and N − 2; the other 297 are
            // drawn uniformly from 0 … N.
            const std::int64_t i = k < 3 ? fig.N - k : step(random);
            const RealPoint exact = ExactRealPoint(fig, i);
            const RealPoint fast = plan.estimate(i);
            // Each coordinate is checked on its own against the bound for that step.
            ASSERT_LE(std::abs(fast.x - exact.x), plan.errorBound(i)) << "step " << i;
            ASSERT_LE(std::abs(fast.y - exact.y), plan.errorBound(i)) << "step " << i;
        }
    }
}

// The finished pictures on pixel surfaces, byte for byte.
struct PictureCase {
    std::string name;
    FigureSettings settings;
    // bgIndex selects the background; excluded rectangles are handed to DrawPicture with the
    // settings.
    int width, height, bgIndex;
    std::vector<PixelRect> excluded;
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class FastTracerPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(FastTracerPicture, IsByteIdentical)
{
    const PictureCase& c = GetParam();
    auto draw = [&](const CurveTracer& tracer) {
        return test::DrawPicture(c.settings, c.width, c.height, c.bgIndex, tracer, c.excluded);
    };
    // Each fast variant below must give a picture equal to this reference.
    const test::FinishedPicture reference = draw(TraceReference);
    EXPECT_TRUE(reference.error.empty()) << c.name;
    EXPECT_TRUE(draw(TraceFast) == reference) << c.name;
    FastTraceStats inLayers;
    const test::FinishedPicture layered = draw(test::FastTracerInto(inLayers, test::kInLayers));
    // Drawing in layers must be used exactly when the fast way is taken.
    EXPECT_EQ(inLayers.layered, inLayers.fastWay) << c.name;
    EXPECT_TRUE(layered == reference) << c.name << " in layers";

    FastTraceStats inBands;
    const test::FinishedPicture banded = draw(test::FastTracerInto(inBands, test::kInBands));
    EXPECT_EQ(inBands.banded, inBands.fastWay) << c.name;
    EXPECT_TRUE(banded == reference) << c.name << " in bands";
    // Bands and layers must count the same path points and exact steps, so both splits do the same
    // work.
    EXPECT_EQ(inBands.pathPoints, inLayers.pathPoints) << c.name;
    EXPECT_EQ(inBands.exactSteps, inLayers.exactSteps) << c.name;
}

PictureCase SlowFigure()
{
    FigureSettings s;
    s.slow = 7, s.cycleCount = 3, s.colourAngle = 2;
    return {"slow 7 on white", s, 800, 600, 1, {}};
}

PictureCase FarEnds()
{
    FigureSettings s;
    // Moves the pen so far out that segments start and end well beyond the 300 by 200 picture.
    s.hole = 500000;  // segments from far outside the picture
    s.cycleCount = 1;
    return {"far segment ends", s, 300, 200, 0, {}};
}

PictureCase NegativeColourPosition()
{
    // Colours that do not count on plainly: every band from BandOf.
    FigureSettings s = Sample(4);
    s.colourPosition = -7;
    return {"negative colour position", s, 640, 480, 0, {}};
}

PictureCase ThinPenWithPanels()
{
    // One area beside the figure, as the window's panels are, and one on it.
    return {"thin pen beside and over panels", Sample(2), 800, 600, 1,
            {{600, 0, 800, 600}, {280, 250, 330, 300}}};
}

PictureCase WidePenWithPanels()
{
    FigureSettings s = Sample(13);
    // At 2400 pixels wide the pen is 2 pixels, as PenWidthFollowsTheSurfaceWidth shows.
    return {"wide pen beside panels", s, 2400, 600, 0, {{1900, 0, 2400, 600}, {100, 100, 160, 140}}};
}

INSTANTIATE_TEST_SUITE_P(Pictures, FastTracerPicture,
                         ::testing::Values(PictureCase{"default on black", FigureSettings{}, 632, 453, 0, {}},
                                           PictureCase{"sample 10", Sample(10), 640, 480, 1, {}},
                                           SlowFigure(), FarEnds(), NegativeColourPosition(), ThinPenWithPanels(),
                                           WidePenWithPanels()),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // Only spaces are replaced, so every picture case name may hold
                             // nothing but letters, digits and spaces.
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

// Failures come at the same step with the same partial picture and pen.
struct FailureCase {
    std::string name;
    FigureSettings settings;
    bool midway = false;  // some segments come before the error
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FastTracerFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FastTracerFailure, SameErrorAtTheSameStep)
{
    const FailureCase& c = GetParam();
    const test::VisibleTrace reference = test::Record(c.settings, 640, 480, TraceReference);
    // The reference must fail, and it must have drawn a path before failing exactly when the case
    // is marked midway.
    ASSERT_FALSE(reference.error.empty()) << c.name;
    EXPECT_EQ(!reference.path.empty(), c.midway) << c.name;
    for (const CurveTracer& tracer : {CurveTracer(TraceFast), kTraceFastInSmallChunks}) {
        const test::VisibleTrace fast = test::Record(c.settings, 640, 480, tracer);
        EXPECT_TRUE(fast == reference) << c.name << ": " << test::FirstDifference(fast, reference);
    }
}

FailureCase Failing(const std::string& name, void (*change)(FigureSettings&), bool midway = false)
{
    // Applies change to default settings; midway defaults to false, an error before any segment.
    FailureCase c{name, FigureSettings{}, midway};
    change(c.settings);
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, FastTracerFailure,
    ::testing::Values(Failing("G2_zero", [](FigureSettings& s) { s.g2 = 0; }),
                      Failing("G3_zero", [](FigureSettings& s) { s.g3 = 0; }),
                      Failing("slow_zero", [](FigureSettings& s) { s.slow = 0; }),
                      Failing("colour_angle_zero", [](FigureSettings& s) { s.colourAngle = 0; }),
                      // Coordinates pass 2^63 at step 168: no integer to round to.
                      Failing("coordinate_beyond_64_bits_midway",
                              [](FigureSettings& s) {
                                  // -2147483647 - 1 is written so because the literal 2147483648
                                  // does not fit in int, and negating it would not give an int32
                                  // minimum.
                                  s.g1 = 1, s.g2 = -2147483647 - 1, s.g3 = 2147483647;
                                  s.g2Placement = 2, s.g3Placement = 2, s.hole = 197924711, s.cycleCount = 2;
                              },
                              true)),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace gyr
