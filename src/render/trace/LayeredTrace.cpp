// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/trace/LayeredTrace.h"

#include "render/trace/ColourRuns.h"
#include "render/trace/FastTracePlan.h"
#include "render/trace/StepBlocks.h"
#include "surface/PathPainter.h"
#include "system/Workers.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace gyr {

namespace {

struct Part {
    std::int64_t first = 0, last = 0;
    TraceProgress* progress = nullptr;  // counted as blocks are painted
    bool measureBox = false;            // result.box filled
    PixelBuffer layer;
    LayeredResult result;
};

// Steps part.first … part.last with the painter, which draws a segment to
// every point that differs from the one before.
void DrawSteps(const Figure& fig, const FastTracePlan& plan, std::int32_t colourPosition, const ColourRuns& runs,
               PixelSurface& target, PathPainter& painter, Part& part)
{
    static_assert(FastBlockEvaluator::kBlock <= PathPainter::kRun);
    const PixelBuffer& picture = target.buffer();
    // The pen starts where the step before the part left it.
    const TracePoint before = ExactPoint(fig, part.first - 1);
    int x = before.x;
    int y = before.y;
    // The box measured or not by a loop of its own: a test in the loop
    // costs the painting a fifth of its speed.
    const auto drawBlocks = [&](auto measureBox) {
        return ForEachStepBlock(
            fig, plan, colourPosition, runs, PaintReach(picture.width(), picture.height(), target.penWidth()),
            part.first, part.last, [&](const StepBlock& block, auto colourOf) {
                if constexpr (decltype(measureBox)::value)
                    part.result.box.add(block.xs, block.ys, block.count);
                part.result.pathPoints +=
                    painter.trace(x, y, block.xs, block.ys, block.count, colourOf, block.mayPaint);
                if (part.progress)
                    part.progress->done.fetch_add(block.count, std::memory_order_relaxed);
            });
    };
    part.result.exactSteps = part.measureBox ? drawBlocks(std::true_type{}) : drawBlocks(std::false_type{});
    part.result.last = {x, y};
}

// The first part goes straight onto the picture, the others onto layers.
void DrawPart(const Figure& fig, const FastTracePlan& plan, std::int32_t colourPosition, const ColourRuns& runs,
              PixelSurface& target, Part& part, bool first)
{
    if (!first)
        part.layer = PixelBuffer::Layer(target.buffer().width(), target.buffer().height());
    PathPainter painter(first ? target.buffer() : part.layer, target.penWidth(), target.excluded());
    DrawSteps(fig, plan, colourPosition, runs, target, painter, part);
}

} // namespace

LayeredResult TraceInLayers(const Figure& fig, const FastTracePlan& plan, std::int32_t colourPosition,
                            PixelSurface& surface, int parts, TraceProgress* progress, bool measureBox)
{
    const ColourRuns runs(fig, colourPosition, FastBlockEvaluator::kBlock);
    if (progress)
        progress->total.store(fig.N, std::memory_order_relaxed);
    std::vector<Part> work(static_cast<std::size_t>(std::max(parts, 1)));
    const auto count = static_cast<std::int64_t>(work.size());
    for (std::int64_t p = 0; p < count; ++p) {
        Part& part = work[static_cast<std::size_t>(p)];
        part.first = 1 + fig.N * p / count;
        part.last = fig.N * (p + 1) / count;
        part.progress = progress;
        part.measureBox = measureBox;
    }
    // Every part on a thread of its own, so that they share the work evenly.
    // No step of a usable plan can fail; what can is memory, and then the
    // drawing stops here.
    RunJobs(
        count,
        [&](std::int64_t p) {
            Part& part = work[static_cast<std::size_t>(p)];
            if (part.first <= part.last)
                DrawPart(fig, plan, colourPosition, runs, surface, part, p == 0);
        },
        static_cast<int>(count));

    LayeredResult total;
    total.last = ExactPoint(fig, 0);
    for (Part& part : work) {
        if (part.first > part.last)
            continue;
        if (&part != &work.front())
            surface.buffer().overlay(part.layer);
        total.last = part.result.last;
        total.exactSteps += part.result.exactSteps;
        total.pathPoints += part.result.pathPoints;
        total.box.add(part.result.box);
    }
    return total;
}

} // namespace gyr
