// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The points of a run of steps on a pixel picture, block by block: each
// block computed the fast way, the steps near a rounding half exactly
// (unless their segments surely pass the picture by), in the colours of
// their steps.

#include "render/Figure.h"
#include "render/trace/ColourRuns.h"
#include "render/trace/FastTracePlan.h"
#include "render/trace/StepColours.h"
#include "surface/SegmentReach.h"

#include <algorithm>
#include <cstdint>

namespace gyr {

// The points of one block of steps, as StepBlocks hands them over.
struct StepBlock {
    const std::int32_t* xs;       // the points' coordinates
    const std::int32_t* ys;
    int count;
    std::int64_t firstStep;       // the step of xs[0], ys[0]
    // At [k], 0 when the segment into point k surely passes the picture
    // by; none when not known.
    const std::int64_t* mayPaint;
};

// Steps first … last (first >= 1) of a figure whose plan is usable, on a
// picture whose PaintReach is reach: use(block, colourOf) for each block
// in order, colourOf(k) the colour of the block's point k. Returns the
// number of steps computed exactly.
template <class Use>
std::int64_t ForEachStepBlock(const Figure& fig, const FastTracePlan& plan, std::int32_t colourPosition,
                              const ColourRuns& runs, const ReachBox& reach, std::int64_t first, std::int64_t last,
                              Use&& use)
{
    StepColours colours(fig, colourPosition);
    FastBlockEvaluator evaluator(plan, reach);
    constexpr std::int64_t kBlock = FastBlockEvaluator::kBlock;
    std::int64_t exactSteps = 0;
    for (std::int64_t block = first / kBlock; block * kBlock <= last; ++block) {
        const std::int64_t base = block * kBlock;
        const auto jBegin = static_cast<int>(std::max<std::int64_t>(first - base, 0));
        const auto jEnd = static_cast<int>(std::min<std::int64_t>(last - base + 1, kBlock));
        std::int32_t* xs = evaluator.x();
        std::int32_t* ys = evaluator.y();
        if (evaluator.evaluate(block, jBegin, jEnd) > 0) {
            const std::int32_t* near = evaluator.nearHalf();
            for (int j = jBegin; j < jEnd; ++j) {
                if (near[j]) {
                    const TracePoint p = ExactPoint(fig, base + j);
                    xs[j] = p.x;
                    ys[j] = p.y;
                    ++exactSteps;
                }
            }
        }
        const std::int64_t firstStep = base + jBegin;
        const std::int64_t* mayPaint = evaluator.mayPaint() ? evaluator.mayPaint() + jBegin : nullptr;
        const StepBlock points{xs + jBegin, ys + jBegin, jEnd - jBegin, firstStep, mayPaint};
        if (runs.available()) {
            const Colour* run = runs.from(firstStep);
            use(points, [run](int k) { return run[k]; });
        } else {
            use(points, [&](int k) { return colours.at(firstStep + k); });
        }
    }
    return exactSteps;
}

} // namespace gyr
