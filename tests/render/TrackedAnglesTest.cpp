// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The stored angles tracked from step to step: exact ratios of integers,
// the multiples of the angles' last bits against the exact step's own
// angles, the unit vectors within their bound; and traces called off.
#include "render/CycleCount.h"
#include "render/DrawFigure.h"
#include "render/FastTracer.h"
#include "render/trace/ExactRatio.h"
#include "render/trace/FastTracePlan.h"
#include "render/trace/TrackedAngles.h"
#include "surface/ForwardingSurface.h"
#include "system/Errors.h"

#include "TraceComparison.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace gyr {
namespace {

constexpr std::int64_t kBlock = TrackedAngles::kFine;

// The exact value of n * num * 2^shift / den as a long double, where it has
// one (fewer than 64 significant bits).
long double Exactly(long long n, long long num, unsigned long long den, int shift)
{
    return std::ldexp(static_cast<long double>(n) * num, shift) / static_cast<long double>(den);
}

TEST(ExactRatio, SplitsIntoTheNearestWholeNumberAndTheFractionLeft)
{
    const struct {
        long long n, num;
        unsigned long long den;
        int shift;
    } cases[] = {
        {1, 7, 2, 0},                    // 3.5: the half goes either way
        {3, 7, 4, 0},                    // 5.25
        {-3, 7, 4, 0},                   // -5.25
        {5, 1, 3, 0},                    // 1.666…
        {5, -1, 3, 0},                   // -1.666…
        {3, 5, 1, 4},                    // 3 * 5 * 16
        {3, 5, 1, -4},                   // 15 / 16
        {1000003, 7, 9, -40},            // far below 1
        {(1LL << 53) - 1, 110, 38, -5},  // a multiple as large as the tracker takes
        {-(1LL << 52), 2147481696, 38, -30},
    };
    for (const auto& c : cases) {
        const ExactRatio ratio{c.num, c.den, c.shift};
        const std::optional<SplitValue> split = ratio.times(c.n);
        ASSERT_TRUE(split) << c.n << " * " << c.num << " / " << c.den;
        const long double exact = Exactly(c.n, c.num, c.den, c.shift);
        EXPECT_LE(std::fabs(split->fraction), 0.5) << c.n;
        EXPECT_NEAR(static_cast<long double>(split->whole) + split->fraction, exact,
                    std::ldexp(std::fabs(exact), -50) + 1e-18)
            << c.n << " * " << c.num << " / " << c.den << " * 2^" << c.shift;
    }
}

TEST(ExactRatio, RefusesWhatDoesNotFit)
{
    EXPECT_FALSE((ExactRatio{Int128{1} << 64, 1, 0}.times(Int128{1} << 62)));  // a product past 2^126
    EXPECT_FALSE((ExactRatio{1, 1, 70}.times(1)));                             // a whole part past 2^62
    EXPECT_FALSE((ExactRatio{3, 1, -127}.times(1)));                           // a divisor past 2^126
    EXPECT_TRUE((ExactRatio{1, 1, 61}.times(1)));
}

// Typed values whose angles grow far past what their doubles keep to a
// radian, each with the cycle count the window would show.
struct Typed {
    std::string name;
    FigureSettings settings;
};

std::vector<Typed> TypedFigures()
{
    std::vector<Typed> figures;
    auto add = [&](const std::string& name, void (*change)(FigureSettings&)) {
        FigureSettings s;
        change(s);
        figures.push_back({name, s});
    };
    // G1 and G3 typed, the extent wrapping to 2: a2 passes 10^15 radians.
    add("G1 2147481696, G3 1073742839", [](FigureSettings& s) {
        s.g1 = 2147481696, s.g3 = 1073742839, s.cycleCount = CycleCountOf(s.g1, s.g2, s.g3);
    });
    // G3 typed with G2 out: arms of 2^34 pixels, a2 of small ratios.
    add("G3 2147483607, G2 out", [](FigureSettings& s) {
        s.g3 = 2147483607, s.g2Placement = 1, s.cycleCount = CycleCountOf(s.g1, s.g2, s.g3);
    });
    // G1 and G3 typed inside the ranges' scale: a2 turns 1,830 radians a
    // step on an arm within the picture.
    add("G1 1048576, G2 10, G3 262147", [](FigureSettings& s) {
        s.g1 = 1048576, s.g2 = 10, s.g3 = 262147, s.g3Rotation = 1, s.cycleCount = CycleCountOf(s.g1, s.g2, s.g3);
    });
    // The slow factor and the pen hole typed, G3 out: small angles, the
    // pen's arm of 2^34 pixels.
    add("slow 156979, hole 2^31-1, G3 out", [](FigureSettings& s) {
        s.slow = 156979, s.hole = 2147483647, s.g3Placement = 1;
    });
    return figures;
}

// Every step of sampled blocks: where the tracking finds no tie, its
// multiples are those of the exact step's angles, and the unit vectors lie
// within TurnError of the exact cosine and sine of those angles.
TEST(TrackedAngles, MultiplesAreTheExactStepsAndTurnsWithinTheBound)
{
    std::mt19937_64 random(3);
    for (const Typed& typed : TypedFigures()) {
        const Figure fig = test::Prepared(typed.settings, 453);
        const TrackedAngles tracked(fig);
        ASSERT_TRUE(tracked.usable()) << typed.name;
        std::uniform_int_distribution<std::int64_t> blocks(0, fig.N / kBlock);
        TrackedAngles::RunCache cache;
        std::int64_t steps = 0, ties = 0;
        for (int sample = 0; sample < 12; ++sample) {
            const std::int64_t block = sample < 2 ? fig.N / kBlock - sample : blocks(random);
            const TrackedAngles::Epoch* epoch = tracked.epochOf(block);
            if (!epoch)
                continue;
            const std::optional<TrackedAngles::State> start = tracked.blockStart(*epoch, block, cache);
            ASSERT_TRUE(start) << typed.name << ", block " << block;
            for (std::int64_t j = 0; j < kBlock; j += 3) {
                const std::int64_t step = block * kBlock + j;
                const StepAngles exact = ExactAngles(fig, step);
                const std::optional<TrackedAngles::State> at = tracked.advance(*epoch, epoch->fine, *start, j);
                ++steps;
                if (!at) {
                    ++ties;
                    continue;
                }
                const double angles[3] = {exact.t, exact.a2, exact.a3};
                for (int k = 0; k < 3; ++k) {
                    const auto a = static_cast<std::size_t>(k);
                    ASSERT_EQ(static_cast<double>(at->K[a]) * epoch->lastBit[a], angles[k])
                        << typed.name << ", step " << step << ", angle " << k;
                    long double s = 0, c = 0;
                    ::sincosl(angles[k], &s, &c);
                    ASSERT_LE(std::fabs(at->turn[a].c - c), TrackedAngles::TurnError()) << typed.name << ", step " << step;
                    ASSERT_LE(std::fabs(at->turn[a].s - s), TrackedAngles::TurnError()) << typed.name << ", step " << step;
                }
            }
        }
        // Ties are few: ratios of small gears put some sums exactly on a
        // half, one step in 38 for G2 38.
        EXPECT_GT(steps, 1000) << typed.name;
        EXPECT_LT(ties, steps / 8) << typed.name;
    }
}

// A trace called off leaves what it drew in step order: with no workers and
// chunks of a known size, the segments of the first chunk exactly.
class CallingOff final : public ForwardingSurface {
public:
    CallingOff(Surface& target, std::atomic<bool>& stop) : ForwardingSurface(target), stop_(stop) {}
    void drawPath(std::span<const PathPoint> points) override
    {
        ForwardingSurface::drawPath(points);
        stop_ = true;
    }

private:
    std::atomic<bool>& stop_;
};

TEST(TraceCalledOff, LeavesTheStepsDrawnInOrder)
{
    constexpr std::int64_t kChunk = 8 * kBlock;
    for (const Typed& typed : TypedFigures()) {
        const Figure fig = test::Prepared(typed.settings, 453);
        PixelBuffer picture(632, 453, kBlack);
        PixelSurface pixels(picture);
        std::atomic<bool> stop{false};
        CallingOff surface(pixels, stop);
        FastTraceOptions options;
        options.chunkSteps = kChunk;
        options.stop = &stop;
        EXPECT_THROW(TraceFastWith(fig, surface, SettingsControls(typed.settings), options), EAbort) << typed.name;

        // Steps 0 … kChunk - 1, the plain way.
        PixelBuffer reference(632, 453, kBlack);
        PixelSurface referenceSurface(reference);
        Figure shortened = fig;
        shortened.N = kChunk - 1;
        TraceReference(shortened, referenceSurface, SettingsControls(typed.settings));
        EXPECT_TRUE(std::equal(picture.data(), picture.data() + 632 * 453, reference.data())) << typed.name;
    }
}

// Called off, in layers, in bands, in chunks or the exact way, the trace
// ends with EAbort at its next block.
TEST(TraceCalledOff, EndsEveryWayOfTracing)
{
    FigureSettings longest;
    longest.slow = 156979;
    const struct {
        const char* name;
        FigureSettings settings;
        std::int64_t layeredFrom, bandedFrom;
        bool exact;
    } cases[] = {
        {"in layers", longest, 1, 0, false},
        {"in bands", longest, 1, 1, false},
        {"in chunks", longest, std::int64_t{1} << 40, 0, false},
        {"the exact way", TypedFigures()[0].settings, 0, 0, true},
    };
    for (const auto& c : cases) {
        const Figure fig = test::Prepared(c.settings, 453);
        PixelBuffer picture(632, 453, kBlack);
        PixelSurface surface(picture);
        const std::atomic<bool> stop{true};
        FastTraceOptions options;
        options.stop = &stop;
        options.exactOnly = c.exact;
        options.workers = 3;
        options.layeredFrom = c.layeredFrom;
        options.bandedFrom = c.bandedFrom;
        options.bandRows = 7;
        EXPECT_THROW(TraceFastWith(fig, surface, SettingsControls(c.settings), options), EAbort) << c.name;
    }
}

} // namespace
} // namespace gyr
