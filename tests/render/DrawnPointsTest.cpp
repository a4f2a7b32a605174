// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The points the curve is drawn through, counted and found by step, against
// what the tracer actually draws on a surface in step order.

#include "render/DrawFigure.h"
#include "render/DrawnPoints.h"

#include "surface/SurfaceState.h"

#include <gtest/gtest.h>

#include <vector>

namespace gyr {
namespace {

// Keeps every point drawn after the start point that moves the pen.
class PointList final : public SurfaceState {
public:
    std::vector<TracePoint> points;  // [0] the start point

    void rectangle(int, int, int, int) override {}
    void moveTo(int x, int y) override
    {
        SurfaceState::moveTo(x, y);
        if (points.empty())
            points.push_back({x, y});
    }
    void lineTo(int x, int y) override
    {
        if (points.empty() || points.back() != TracePoint{x, y})
            points.push_back({x, y});
        SurfaceState::moveTo(x, y);
    }
    void drawPath(std::span<const PathPoint> path) override
    {
        for (const PathPoint& p : path)
            lineTo(p.x, p.y);
    }
    void textOut(int, int, std::string_view) override {}
};

struct Traced {
    Figure fig;
    std::vector<TracePoint> points;
};

Traced Trace(const FigureSettings& s, int width, int height)
{
    Traced t;
    PointList list;
    DrawFigureOn(list, width, height, 0, s, [&](const Figure& fig, Surface& surface, const FigureControls& controls) {
        t.fig = fig;
        TraceFast(fig, surface, controls);
    });
    t.points = list.points;
    return t;
}

FigureSettings With(int g1, int g2, int g3, int slow)
{
    FigureSettings s;
    s.g1 = g1, s.g2 = g2, s.g3 = g3, s.slow = slow;
    return s;
}

TEST(DrawnPoints, CountsAndStepsAreThoseTheTracerDraws)
{
    const struct {
        FigureSettings settings;
        int width, height;
    } cases[] = {
        {FigureSettings{}, 320, 240},
        {With(96, 30, 50, 5), 160, 120},  // many steps stay on their pixel
        {With(17, 143, 144, 1), 320, 240},
        {With(40, 20, 10, 1), 32, 24},
    };
    for (const auto& c : cases) {
        const Traced t = Trace(c.settings, c.width, c.height);
        const std::int64_t count = static_cast<std::int64_t>(t.points.size()) - 1;
        const DrawnPoints drawn = CountDrawnPoints(t.fig, PaintReach(c.width, c.height, 1));
        EXPECT_EQ(drawn.count, count) << c.settings.g1 << "/" << c.settings.slow;
        EXPECT_EQ(drawn.firstInReach, 1) << "the figure starts inside its picture";

        std::vector<std::int64_t> numbers;
        for (std::int64_t n = 0; n <= count; n += std::max<std::int64_t>(count / 37, 1))
            numbers.push_back(n);
        numbers.push_back(count);
        numbers.push_back(count);
        const std::vector<std::int64_t> steps = StepsOfDrawnPoints(t.fig, numbers);
        ASSERT_EQ(steps.size(), numbers.size());
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            const auto n = static_cast<std::size_t>(numbers[k]);
            // Step s draws point n: its point is n's, and the step before
            // it still stood on point n - 1.
            EXPECT_EQ(ExactPoint(t.fig, steps[k]), t.points[n]) << "point " << n;
            if (n > 0)
                EXPECT_EQ(ExactPoint(t.fig, steps[k] - 1), t.points[n - 1]) << "point " << n;
        }
        EXPECT_THROW(StepsOfDrawnPoints(t.fig, std::vector<std::int64_t>{count + 1}), std::invalid_argument);
    }
}

// A tall, narrow picture: the figure, centred at half its height on both
// axes, starts beyond the right edge and swings in later.
TEST(DrawnPoints, TheFirstPointInReachIsTheFirstThatCanPaint)
{
    const Traced t = Trace(FigureSettings{}, 60, 400);
    const ReachBox reach = PaintReach(60, 400, 1);
    const DrawnPoints drawn = CountDrawnPoints(t.fig, reach);
    ASSERT_GT(drawn.firstInReach, 1);
    ASSERT_LE(drawn.firstInReach, drawn.count);
    const auto first = static_cast<std::size_t>(drawn.firstInReach);
    for (std::size_t n = 1; n < first; ++n)
        ASSERT_TRUE(SegmentMissesBox(t.points[n - 1].x, t.points[n - 1].y, t.points[n].x, t.points[n].y, reach)) << n;
    EXPECT_FALSE(
        SegmentMissesBox(t.points[first - 1].x, t.points[first - 1].y, t.points[first].x, t.points[first].y, reach));

    const DrawnPoints nowhere = CountDrawnPoints(t.fig, ReachBox{-100, -100, -90, -90});
    EXPECT_EQ(nowhere.firstInReach, nowhere.count + 1) << "no segment comes near";
}

} // namespace
} // namespace gyr
