// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The points of a run of steps, each handed on only when it differs from
// the point of the step before: computed the fast way where the plan is
// usable (exactly near a rounding half), exactly everywhere otherwise. The
// points come in batches of up to one block, so that what the sink does
// with them runs as a short loop of its own.

#include "render/Figure.h"
#include "render/trace/FastTracePlan.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>

namespace gyr {

struct StepRun {
    std::int64_t exactSteps = 0;   // steps computed the exact way
    std::int64_t failedStep = -1;  // the step that failed, if one did
    std::exception_ptr failure;
};

// Points of steps that differ from the point of the step before: point k
// is (x[k], y[k]), of step step[k].
struct NewPoints {
    static constexpr std::size_t kCapacity = FastBlockEvaluator::kBlock;
    std::array<std::int32_t, kCapacity> x, y;
    std::array<std::int64_t, kCapacity> step;
    int count = 0;

    void add(std::int32_t px, std::int32_t py, std::int64_t i)
    {
        const auto k = static_cast<std::size_t>(count++);
        x[k] = px, y[k] = py, step[k] = i;
    }
};

// Step i's point the exact way; false, with the failure recorded in run,
// if the step fails.
bool TryExactPoint(const Figure& fig, std::int64_t i, TracePoint& point, StepRun& run) noexcept;

// Calls sink(points) with the new points of steps first … last in order, a
// block at a time. The first step's point counts as new unless it equals
// *before, the point of the step before first when the caller knows it.
// A failing step ends the run after the points before it are handed on; a
// drawing called off (FastTracePlan::setStopFlag) raises EAbort.
// reach: for a pixel surface, its PaintReach; then points whose segments
// surely paint nothing may be fast points in place of exact ones.
template <class Sink>
StepRun ForEachNewPoint(const Figure& fig, const FastTracePlan& plan, std::int64_t first, std::int64_t last,
                        const TracePoint* before, Sink& sink, std::optional<ReachBox> reach = std::nullopt)
{
    constexpr std::int64_t kBlock = FastBlockEvaluator::kBlock;
    NewPoints batch;
    StepRun run;

    if (!plan.usable()) {
        // About a millisecond of exact steps between looks at the stop flag.
        constexpr std::int64_t kStepsBetweenLooks = 1024;
        std::int32_t px = before ? before->x : 0, py = before ? before->y : 0;
        bool any = before != nullptr;
        for (std::int64_t i = first; i <= last; ++i) {
            if ((i - first) % kStepsBetweenLooks == 0)
                plan.checkStop();
            TracePoint p;
            if (!TryExactPoint(fig, i, p, run))
                break;
            ++run.exactSteps;
            if (!any || p.x != px || p.y != py) {
                batch.add(p.x, p.y, i);
                px = p.x, py = p.y, any = true;
            }
            if (batch.count == kBlock) {
                sink(batch);
                batch.count = 0;
            }
        }
        sink(batch);
        return run;
    }

    FastBlockEvaluator evaluator(plan, reach);
    std::int32_t px = before ? before->x : 0;
    std::int32_t py = before ? before->y : 0;
    // Without a point before, the first step's point is new whatever it is.
    int firstIsNew = before ? 0 : 1;
    for (std::int64_t block = first / kBlock; block * kBlock <= last; ++block) {
        const std::int64_t base = block * kBlock;
        const auto jBegin = static_cast<int>(std::max<std::int64_t>(first - base, 0));
        const auto jEnd = static_cast<int>(std::min<std::int64_t>(last - base + 1, kBlock));
        evaluator.evaluate(block, jBegin, jEnd);
        evaluator.markLooks(jBegin, jEnd);
        const std::int32_t* xs = evaluator.x();
        const std::int32_t* ys = evaluator.y();
        const std::uint8_t* look = evaluator.look();
        batch.count = 0;
        // Eight steps at a time, skipped whole where none needs a look.
        for (int group = jBegin & ~7; group < jEnd; group += 8) {
            const int from = std::max(group, jBegin);
            const int to = std::min(group + 8, jEnd);
            if (to - from == 8) {
                std::uint64_t eight = 0;
                std::memcpy(&eight, look + group, sizeof eight);
                if (eight == 0)
                    continue;
            }
            for (int j = from; j < to; ++j) {
                const std::uint8_t l = look[j];
                if (l == 0)
                    continue;
                std::int32_t x = xs[j];
                std::int32_t y = ys[j];
                if (l & FastBlockEvaluator::kNearHalf) {
                    TracePoint p;
                    if (!TryExactPoint(fig, base + j, p, run)) {
                        sink(batch);
                        return run;
                    }
                    ++run.exactSteps;
                    x = p.x, y = p.y;
                }
                // Written every time, kept only when new.
                const auto k = static_cast<std::size_t>(batch.count);
                batch.x[k] = x, batch.y[k] = y, batch.step[k] = base + j;
                batch.count += (x != px) | (y != py) | firstIsNew;
                px = x, py = y;
                firstIsNew = 0;
            }
        }
        sink(batch);
    }
    return run;
}

} // namespace gyr
