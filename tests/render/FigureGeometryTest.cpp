// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/DrawFigure.h"

#include "surface/RecordedSurface.h"

#include <gtest/gtest.h>

#include <utility>

namespace gyr {
namespace {

// The figure as the drawing hands it to its tracer.
Figure Prepare(const FigureSettings& s, int width, int height)
{
    // The tracer only copies the figure it is handed, so its fields can be checked without tracing
    // any curve.
    Figure captured;
    RecordedSurface surface;
    DrawFigureOn(surface, width, height, 0, s, [&captured](const Figure& fig, Surface&, const FigureControls&) {
        captured = fig;
    });
    return captured;
}

TEST(FigureGeometry, DefaultSettingsOnTheWindowHeight)
{
    // At height 453 the centre c is 226 and the radius R is 226 − 22 = 204; N = 13680 = 38 × 360.
    const Figure f = Prepare(FigureSettings{}, 632, 453);
    EXPECT_EQ(f.margin, 22);
    EXPECT_EQ(f.c, 226);
    EXPECT_EQ(f.f, 110);
    EXPECT_EQ(f.s2, -1);
    EXPECT_EQ(f.s3, -1);
    EXPECT_EQ(f.srot, -1);
    EXPECT_DOUBLE_EQ(f.R, 204);
    EXPECT_DOUBLE_EQ(f.r1, 204);
    EXPECT_NEAR(f.r2, 70.472727, 1e-6);
    EXPECT_NEAR(f.r3, 37.090909, 1e-6);
    EXPECT_NEAR(f.A1, 133.527273, 1e-6);
    EXPECT_NEAR(f.A2, 33.381818, 1e-6);
    EXPECT_DOUBLE_EQ(f.p, 1);
    EXPECT_EQ(f.N, 13680);
}

TEST(FigureGeometry, OutsidePlacementsAndClockwiseRotation)
{
    FigureSettings s;
    s.g1 = 96, s.g2 = 30, s.g3 = 24, s.g2Placement = 1, s.g3Placement = 0, s.g3Rotation = 1;
    s.hole = 7, s.colourPosition = 3, s.colourAngle = 6, s.cycleCount = 5;
    const Figure f = Prepare(s, 640, 480);
    // At 640 by 480 the centre is 240 and R = 240 − 23 = 217; N = 5 cycles × 360 = 1800.
    EXPECT_EQ(f.margin, 23);
    EXPECT_EQ(f.c, 240);
    EXPECT_EQ(f.f, 156);
    EXPECT_EQ(f.s2, 1);
    EXPECT_EQ(f.s3, -1);
    EXPECT_EQ(f.srot, 1);
    EXPECT_EQ(f.k3, 1);
    EXPECT_DOUBLE_EQ(f.R, 217);
    EXPECT_NEAR(f.r1, 133.538462, 1e-6);
    EXPECT_NEAR(f.r2, 41.730769, 1e-6);
    EXPECT_NEAR(f.r3, 33.384615, 1e-6);
    EXPECT_NEAR(f.A1, 175.269231, 1e-6);
    EXPECT_NEAR(f.A2, 8.346154, 1e-6);
    EXPECT_DOUBLE_EQ(f.p, 0.7);
    EXPECT_EQ(f.N, 1800);
}

// The rows work out as: an outside gear adds twice its teeth (96 + 2 × 30 = 156, then + 2 × 24 =
// 204); an inside gear larger than its host adds twice the difference (2 × 38 − 20 = 56; 10 → 30 →
// 70); an equal gear adds nothing; placements 5 and -1 act as inside.
TEST(FigureGeometry, ExtentAddsOnlyForStrictlyLargerInnerGears)
{
    const struct {
        std::int32_t g1, g2, g3, place2, place3, extent;
    } cases[] = {
        {110, 38, 20, 0, 0, 110}, {38, 38, 20, 0, 0, 38},   {38, 38, 38, 0, 0, 38},
        {20, 38, 20, 0, 0, 56},   {96, 30, 24, 1, 0, 156},  {96, 30, 24, 1, 1, 204},
        {10, 20, 40, 0, 0, 70},   {110, 38, 20, 5, -1, 110}, {110, 38, 20, -1, 1, 150},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtentOf(c.g1, c.g2, c.g3, c.place2, c.place3), c.extent)
            << c.g1 << ' ' << c.g2 << ' ' << c.g3 << ' ' << c.place2 << ' ' << c.place3;
}

TEST(FigureGeometry, PenWidthFollowsTheSurfaceWidth)
{
    const struct {
        int width, pen;
    } cases[] = {{1, 1}, {1199, 1}, {1200, 1}, {2399, 1}, {2400, 2}, {3600, 3}};
    // Tracing nothing leaves only the setup on the surface, where the pen width is read.
    const CurveTracer traceNothing = [](const Figure&, Surface&, const FigureControls&) {};
    for (const auto& c : cases) {
        RecordedSurface surface;
        DrawFigureOn(surface, c.width, 453, 1, FigureSettings{}, traceNothing);
        EXPECT_EQ(surface.penWidth(), c.pen) << c.width;
    }
}

TEST(FigureGeometry, LastStepIsThirtyTwoBitAndNegativeMeansNoCurve)
{
    FigureSettings s;
    s.cycleCount = 20592;
    s.slow = 100;
    // 20592 × 100 × 360 = 741312000.
    EXPECT_EQ(Prepare(s, 800, 600).N, 741312000);
    s.cycleCount = 5965232;
    s.slow = 1;
    // 5965232 × 360 = 2147483520, just under INT32_MAX.
    EXPECT_EQ(Prepare(s, 800, 600).N, 2147483520);

    // A product past the 32-bit range wraps negative, and a negative cycle
    // count or slow factor gives a negative last step: no curve at all.
    for (const auto& [cycle, slow] : {std::pair{6000000, 1}, std::pair{-1, 1}, std::pair{38, -5}}) {
        s.cycleCount = cycle;
        s.slow = slow;
        RecordedSurface surface;
        DrawFigureOn(surface, 100, 100, 1, s);
        // A negative last step must record no line at all.
        EXPECT_TRUE(surface.lines().empty()) << cycle << ' ' << slow;
    }
}

} // namespace
} // namespace gyr
