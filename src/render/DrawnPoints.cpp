// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/DrawnPoints.h"

#include "render/trace/FastTracePlan.h"
#include "render/trace/StepPoints.h"

#include <exception>
#include <stdexcept>

namespace gyr {
namespace {

// Calls onPoint(x, y, step) for every point after the start, in order.
template <class OnPoint>
void ForEachDrawnPoint(const Figure& fig, OnPoint&& onPoint)
{
    // Step 0 is computed even when no point follows it, so its errors are raised either way.
    const TracePoint start = ExactPoint(fig, 0);
    if (fig.N <= 0)
        return;
    // Every point is exact either way; a precise plan gets there sooner.
    FastTracePlan plan(fig);
    // An imprecise plan is replaced by the default one, as the tracer does off a pixel surface.
    if (!plan.precise())
        plan = FastTracePlan();
    auto sink = [&](const NewPoints& points) {
        for (int k = 0; k < points.count; ++k) {
            const auto at = static_cast<std::size_t>(k);
            onPoint(points.x[at], points.y[at], points.step[at]);
        }
    };
    // Steps 1 … N follow the start. A failure is rethrown only after every point before the
    // failing step has been passed on.
    const StepRun run = ForEachNewPoint(fig, plan, 1, fig.N, &start, sink);
    if (run.failure)
        std::rethrow_exception(run.failure);
}

} // namespace

DrawnPoints CountDrawnPoints(const Figure& fig, const ReachBox& reach)
{
    DrawnPoints drawn;
    TracePoint before = ExactPoint(fig, 0);
    bool reached = false;
    ForEachDrawnPoint(fig, [&](std::int32_t x, std::int32_t y, std::int64_t) {
        ++drawn.count;
        // The first point whose segment may reach the box sets firstInReach. If points 1 and 2
        // miss and point 3 may paint, it is 3.
        if (!reached && !SegmentMissesBox(before.x, before.y, x, y, reach)) {
            reached = true;
            drawn.firstInReach = drawn.count;
        }
        before = {x, y};
    });
    if (!reached)
        drawn.firstInReach = drawn.count + 1;
    return drawn;
}

std::vector<std::int64_t> StepsOfDrawnPoints(const Figure& fig, std::span<const std::int64_t> numbers)
{
    std::vector<std::int64_t> steps;
    steps.reserve(numbers.size());
    std::size_t next = 0;
    // Every number of 0 or below maps to the start point's step, 0.
    while (next < numbers.size() && numbers[next] <= 0) {
        steps.push_back(0);
        ++next;
    }
    std::int64_t count = 0;
    ForEachDrawnPoint(fig, [&](std::int32_t, std::int32_t, std::int64_t step) {
        ++count;
        // The inner while loop repeats equal numbers: {0, 2, 2} gives step 0 and point 2's step
        // twice.
        while (next < numbers.size() && numbers[next] == count) {
            steps.push_back(step);
            ++next;
        }
    });
    // A number beyond count, or one out of rising order, is never matched. Either one is reported
    // here, after the whole trace.
    if (next < numbers.size())
        throw std::invalid_argument("a point number beyond the figure's drawn points");
    return steps;
}

} // namespace gyr
