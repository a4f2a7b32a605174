// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The shortcuts to the colour of a step give what WheelColor(BandOf(...))
// gives, step by step.
#include "render/trace/ColourRuns.h"
#include "render/trace/StepColours.h"
#include "render/WheelColor.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace gyr {
namespace {

struct ColourCase {
    // n is the last step of the figure, and steps 0 through n are checked.
    std::int32_t colourAngle, slow, colourPosition, n;
};

Figure FigureWith(const ColourCase& c)
{
    Figure fig;
    // Only the colour angle, slow factor and step count are set; every other field of the figure
    // keeps its default.
    fig.colourAngle = c.colourAngle, fig.slow = c.slow, fig.N = c.n;
    return fig;
}

// Colour angles from 1 to 18, slow factors up to 100 including a negative one, and a negative
// colour position.
constexpr ColourCase kCases[] = {
    {1, 1, 0, 13680},     {18, 1, 0, 13680},      {6, 1, 3, 1800},  {2, 7, 19, 100000},
    {9, 100, 7, 7413120}, {18, 100, 0, 741312000}, {1, 3, -7, 9000}, {3, -4, 2, 5000},
    // colourPosition * colourAngle + i passes 2^31 - 1 and wraps to negative bands.
    {1, 1, std::numeric_limits<std::int32_t>::max() - 300, 1000},
    {9, 1, 300000000, 5000},
};

TEST(StepColours, EveryStepHasTheColourOfItsBand)
{
    // A fixed seed, so every run checks the same steps.
    std::mt19937_64 random(1);
    for (const ColourCase& c : kCases) {
        const Figure fig = FigureWith(c);
        std::uniform_int_distribution<std::int64_t> step(0, c.n);
        // Steps one after another from a few places, and far jumps.
        for (int start = 0; start < 5; ++start) {
            StepColours colours(fig, c.colourPosition);
            const std::int64_t from = start == 0 ? 0 : step(random);
            // The step grows by 2 when i is a multiple of 5 and by 1 otherwise, for example 0, 2,
            // 3, 4, 5, 7, so the walk both continues and skips ahead by one.
            for (std::int64_t i = from; i <= std::min<std::int64_t>(c.n, from + 3000); i += 1 + (i % 5 == 0))
                ASSERT_EQ(colours.at(i), WheelColor(BandOf(fig, c.colourPosition, i)))
                    << "colour angle " << c.colourAngle << " step " << i;
            // A fresh object, so the far jumps cannot lean on state left behind by the walk above.
            StepColours jumping(fig, c.colourPosition);
            std::int64_t i = from;
            // Up to 50 jumps of 1 to 100000 steps, stopping once past n.
            for (int k = 0; k < 50 && i <= c.n; ++k, i += 1 + step(random) % 100000)
                ASSERT_EQ(jumping.at(i), WheelColor(BandOf(fig, c.colourPosition, i)))
                    << "colour angle " << c.colourAngle << " step " << i;
        }
    }
}

TEST(StepColours, RunsFromTheTableMatchTheBands)
{
    std::mt19937_64 random(2);
    constexpr int kRun = 512;
    for (const ColourCase& c : kCases) {
        const Figure fig = FigureWith(c);
        const ColourRuns runs(fig, c.colourPosition, kRun);
        // The run table must be available in exactly the cases StepColours::Counting accepts;
        // cases without it skip the run checks.
        EXPECT_EQ(runs.available(), StepColours::Counting(fig, c.colourPosition))
            << "colour angle " << c.colourAngle << " colour position " << c.colourPosition;
        if (!runs.available())
            continue;
        // The first step is drawn so that a 512-step run mostly fits before n, and std::max keeps
        // the upper bound at least 1.
        std::uniform_int_distribution<std::int64_t> step(1, std::max(1, c.n - kRun));
        for (int k = 0; k < 20; ++k) {
            const std::int64_t first = step(random);
            const Colour* run = runs.from(first);
            // The run is checked only up to step n.
            for (int j = 0; j < kRun && first + j <= c.n; ++j)
                ASSERT_EQ(run[j], WheelColor(BandOf(fig, c.colourPosition, first + j))) << "step " << first + j;
        }
    }
}

} // namespace
} // namespace gyr
