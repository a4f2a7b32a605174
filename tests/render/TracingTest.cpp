// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/DrawFigure.h"
#include "render/WheelColor.h"

#include "surface/RecordedSurface.h"

#include <gtest/gtest.h>

namespace gyr {
namespace {

// step indexes the recorded lines; x, y and colour are the rounded point and pen colour expected
// at that step.
struct ExpectedPoint {
    int step, x, y;
    Colour colour;
};

// These tests read the steps one by one, so they run the plain loop, which
// draws every step's line; the fast tracer is held to the plain loop in
// FastTracerTest.
void ExpectPoints(const RecordedSurface& surface, std::initializer_list<ExpectedPoint> points)
{
    const auto lines = surface.lines();
    for (const auto& p : points) {
        // Asserting here ends the test before an out-of-range step could be used as an index.
        ASSERT_LT(static_cast<std::size_t>(p.step), lines.size());
        const auto& op = lines[static_cast<std::size_t>(p.step)];
        EXPECT_EQ(op.a, p.x) << "step " << p.step;
        EXPECT_EQ(op.b, p.y) << "step " << p.step;
        EXPECT_EQ(static_cast<Colour>(op.c), p.colour) << "step " << p.step;
    }
}

TEST(Tracing, DefaultFigureStartsWithAZeroLengthLineAndAdvancesABandPerDegree)
{
    RecordedSurface surface;
    DrawFigureOn(surface, 632, 453, 0, FigureSettings{}, TraceReference);
    // 13681 lines means one line each for steps 0 through 13680; the colours below advance one
    // band per step.
    ASSERT_EQ(surface.lines().size(), 13681u);
    ExpectPoints(surface, {{0, 430, 226, 0xFF0000}, {1, 430, 230, 0xFF4400}, {2, 429, 234, 0xFF8800},
                           {3, 428, 238, 0xFFCC00}});

    // Point 1 before rounding.
    Figure fig;
    // A hand-built copy of the default figure's prepared fields, so ExactRealPoint can be checked
    // without drawing; x 429.7663 and y 230.1996 round to the recorded (430, 230).
    fig.slow = 1, fig.g1 = 110, fig.g2 = 38, fig.g3 = 20, fig.c = 226, fig.k3 = -1, fig.s2 = -1;
    fig.r3 = 37.0909090909090909, fig.A1 = 133.527272727272727, fig.A2 = 33.3818181818181818, fig.p = 1;
    const RealPoint real = ExactRealPoint(fig, 1);
    EXPECT_NEAR(real.x, 429.7663, 1e-4);
    EXPECT_NEAR(real.y, 230.1996, 1e-4);

    // The move to point 0 comes before its line.
    const std::vector<SurfaceOp> ops = surface.operations();
    // Each index keeps the first position where its kind of operation appears.
    std::size_t move = 0, firstLine = 0;
    for (std::size_t k = 0; k < ops.size(); ++k) {
        if (ops[k].kind == SurfaceOp::MoveTo && move == 0)
            move = k;
        if (ops[k].kind == SurfaceOp::LineTo && firstLine == 0)
            firstLine = k;
    }
    // The move must come before the first line and land on point 0 at (430, 226).
    EXPECT_LT(move, firstLine);
    EXPECT_EQ(ops[move].a, 430);
    EXPECT_EQ(ops[move].b, 226);
}

TEST(Tracing, ShiftedBandsOnAClockwiseOutsideFigure)
{
    FigureSettings s;
    s.g1 = 96, s.g2 = 30, s.g3 = 24, s.g2Placement = 1, s.g3Placement = 0, s.g3Rotation = 1;
    s.hole = 7, s.colourPosition = 3, s.colourAngle = 6, s.cycleCount = 5;
    RecordedSurface surface;
    DrawFigureOn(surface, 640, 480, 0, s, TraceReference);
    // 1801 lines means one line each for steps 0 through 1800.
    ASSERT_EQ(surface.lines().size(), 1801u);
    // Step 5's coordinates are read back from the recording, so only its colour is checked; steps
    // 0 to 5 share 0xFFCC00 and step 6 moves on to 0xFFFF00, so with colour angle 6 each colour
    // holds for six steps.
    ExpectPoints(surface, {{0, 447, 240, 0xFFCC00}, {1, 447, 245, 0xFFCC00}, {5, surface.lines()[5].a,
                                                                               surface.lines()[5].b, 0xFFCC00},
                           {6, 444, 271, 0xFFFF00}, {90, 266, 407, 0xFF0088}});
}

TEST(Tracing, ColourAngleEighteenHoldsEachColourForEighteenSteps)
{
    FigureSettings s;
    s.colourAngle = 18;
    RecordedSurface surface;
    DrawFigureOn(surface, 632, 453, 0, s, TraceReference);
    const auto lines = surface.lines();
    // The first 72 steps cover bands 0 to 3, each held for 18 steps.
    for (std::size_t i = 0; i < 72; ++i)
        EXPECT_EQ(static_cast<Colour>(lines[i].c), WheelColor(static_cast<std::int32_t>(i / 18))) << i;
}

TEST(Tracing, SlowFactorSpreadsEachBandOverMoreSteps)
{
    FigureSettings s;
    s.slow = 7;
    s.colourPosition = 15;
    Figure fig;
    fig.slow = 7, fig.colourAngle = 1;
    // With slow 7 the band starts at colourPosition div slow and advances
    // every 7 steps.
    EXPECT_EQ(BandOf(fig, 15, 0), 2);
    EXPECT_EQ(BandOf(fig, 15, 5), 2);
    EXPECT_EQ(BandOf(fig, 15, 6), 3);
    EXPECT_EQ(BandOf(fig, 15, 13), 4);
}

TEST(Tracing, BlackBackgroundPaintsTheWholeSurfaceWhiteLeavesItAlone)
{
    RecordedSurface black;
    DrawFigureOn(black, 1000, 453, 0, FigureSettings{});
    const std::vector<SurfaceOp> ops = black.operations();
    ASSERT_GE(ops.size(), 3u);
    // The black background sets the pen to 0, sets a brush, and then fills a rectangle whose c and
    // d are the picture's 1000 by 453.
    EXPECT_EQ(ops[0].kind, SurfaceOp::PenColour);
    EXPECT_EQ(ops[0].a, 0);
    EXPECT_EQ(ops[1].kind, SurfaceOp::BrushColour);
    EXPECT_EQ(ops[2].kind, SurfaceOp::Rectangle);
    EXPECT_EQ(ops[2].c, 1000);
    EXPECT_EQ(ops[2].d, 453);

    RecordedSurface white;
    // Background index 1 is white, and nothing is filled.
    DrawFigureOn(white, 1000, 453, 1, FigureSettings{});
    for (const auto& op : white.operations()) {
        EXPECT_NE(op.kind, SurfaceOp::Rectangle);
        EXPECT_NE(op.kind, SurfaceOp::BrushColour);
    }
}

TEST(Tracing, HolePastTheMaximumReachesBeyondTheScaleRadius)
{
    FigureSettings s;
    s.hole = 0;
    RecordedSurface centre;
    DrawFigureOn(centre, 632, 453, 0, s);
    // Hole 0: the path of G3's centre, which starts at c + A1 + A2.
    EXPECT_EQ(centre.lines()[0].a, 226 + 134 + 33);

    s.hole = 20;
    RecordedSurface far;
    DrawFigureOn(far, 632, 453, 0, s);
    EXPECT_EQ(far.lines()[0].a, 467);  // 226 + 133.53 + 33.38 + 2 × 37.09
}

} // namespace
} // namespace gyr
