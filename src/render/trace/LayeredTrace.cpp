// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/trace/LayeredTrace.h"

#include "render/trace/ColourRuns.h"
#include "render/trace/FastTracePlan.h"
#include "render/trace/StepColours.h"
#include "surface/PathPainter.h"
#include "system/Workers.h"

#include <algorithm>
#include <array>
#include <vector>

namespace gyr {

namespace {

struct Part {
    std::int64_t first = 0, last = 0;
    PixelBuffer layer;
    LayeredResult result;
};

// Steps part.first … part.last with the painter. Each block of steps is
// computed the fast way, the steps near a rounding half exactly (unless
// their segments surely pass the picture by), and handed to the painter
// whole: it draws a segment to every point that differs from the one
// before. paintsPicture: the painter paints the whole picture, so what the
// evaluator found of segments passing the picture by holds for it too.
void DrawSteps(const Figure& fig, const FastTracePlan& plan, std::int32_t cp, const ColourRuns& runs,
               PixelSurface& target, PathPainter& painter, bool paintsPicture, Part& part)
{
    StepColours colours(fig, cp);
    const PixelBuffer& picture = target.buffer();
    FastBlockEvaluator evaluator(plan, PaintReach(picture.width(), picture.height(), target.penWidth()));
    constexpr std::int64_t kBlock = FastBlockEvaluator::kBlock;
    static_assert(kBlock <= PathPainter::kRun);

    // The pen starts where the step before the part left it.
    const TracePoint before = ExactPoint(fig, part.first - 1);
    int x = before.x;
    int y = before.y;
    for (std::int64_t block = part.first / kBlock; block * kBlock <= part.last; ++block) {
        const std::int64_t base = block * kBlock;
        const auto jBegin = static_cast<int>(std::max<std::int64_t>(part.first - base, 0));
        const auto jEnd = static_cast<int>(std::min<std::int64_t>(part.last - base + 1, kBlock));
        std::int32_t* xs = evaluator.x();
        std::int32_t* ys = evaluator.y();
        if (evaluator.evaluate(block, jBegin, jEnd) > 0) {
            const std::int32_t* near = evaluator.nearHalf();
            for (int j = jBegin; j < jEnd; ++j) {
                if (near[j]) {
                    const TracePoint p = ExactPoint(fig, base + j);
                    xs[j] = p.x;
                    ys[j] = p.y;
                    ++part.result.exactSteps;
                }
            }
        }
        const std::int64_t firstStep = base + jBegin;
        // What the evaluator found of the segments it looked at.
        const std::int64_t* mayPaint =
            paintsPicture && evaluator.mayPaint() ? evaluator.mayPaint() + jBegin : nullptr;
        if (runs.available()) {
            const Colour* run = runs.from(firstStep);
            part.result.pathPoints += painter.trace(x, y, xs + jBegin, ys + jBegin, jEnd - jBegin,
                                                    [run](int k) { return run[k]; }, mayPaint);
        } else {
            part.result.pathPoints += painter.trace(x, y, xs + jBegin, ys + jBegin, jEnd - jBegin,
                                                    [&](int k) { return colours.at(firstStep + k); }, mayPaint);
        }
    }
    part.result.last = {x, y};
}

// The first part goes straight onto the picture, the others onto layers.
void DrawPart(const Figure& fig, const FastTracePlan& plan, std::int32_t cp, const ColourRuns& runs,
              PixelSurface& target, Part& part, bool first)
{
    if (!first)
        part.layer = PixelBuffer::Layer(target.buffer().width(), target.buffer().height());
    PathPainter painter(first ? target.buffer() : part.layer, target.penWidth(), target.excluded());
    DrawSteps(fig, plan, cp, runs, target, painter, true, part);
}

} // namespace

LayeredResult TraceInBands(const Figure& fig, const FastTracePlan& plan, std::int32_t cp, PixelSurface& surface,
                           int bandRows, int moreThreads)
{
    const ColourRuns runs(fig, cp, FastBlockEvaluator::kBlock);
    const int height = surface.buffer().height();
    const int rows = std::max(bandRows, 1);
    const int bands = std::max((height + rows - 1) / rows, 1);
    // Every band traces the same steps; the first one's count stands for all.
    LayeredResult total;
    RunJobs(bands, [&](std::int64_t band) {
        Part part;
        part.first = 1;
        part.last = fig.N;
        const int top = static_cast<int>(band) * rows;
        PathPainter painter(surface.buffer(), surface.penWidth(), surface.excluded(), top, top + rows);
        DrawSteps(fig, plan, cp, runs, surface, painter, false, part);
        if (band == 0)
            total = part.result;
    }, moreThreads + 1);
    return total;
}

LayeredResult TraceInLayers(const Figure& fig, const FastTracePlan& plan, std::int32_t cp, PixelSurface& surface,
                            int parts)
{
    const ColourRuns runs(fig, cp, FastBlockEvaluator::kBlock);
    std::vector<Part> work(static_cast<std::size_t>(std::max(parts, 1)));
    const auto count = static_cast<std::int64_t>(work.size());
    for (std::int64_t p = 0; p < count; ++p) {
        Part& part = work[static_cast<std::size_t>(p)];
        part.first = 1 + fig.N * p / count;
        part.last = fig.N * (p + 1) / count;
    }
    // Every part on a thread of its own, so that they share the work evenly.
    // No step of a usable plan can fail; what can is memory, and then the
    // drawing stops here.
    RunJobs(
        count,
        [&](std::int64_t p) {
            Part& part = work[static_cast<std::size_t>(p)];
            if (part.first <= part.last)
                DrawPart(fig, plan, cp, runs, surface, part, p == 0);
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
    }
    return total;
}

} // namespace gyr
