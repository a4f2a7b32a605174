// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/trace/LayeredTrace.h"

#include "render/trace/ColourRuns.h"
#include "render/trace/FastTracePlan.h"
#include "render/trace/StepColours.h"
#include "surface/PathPainter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace gyr {

namespace {

struct Part {
    std::int64_t first = 0, last = 0;
    TraceProgress* progress = nullptr;  // counted as blocks are painted
    PixelBuffer layer;
    LayeredResult result;
    std::exception_ptr failure;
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
        if (part.progress)
            part.progress->done.fetch_add(jEnd - jBegin, std::memory_order_relaxed);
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

// Runs each of `count` jobs once, on this thread and up to moreThreads
// others, taking them in order; the first failure stops the rest and is
// raised here.
template <class Job>
void RunJobs(int count, int moreThreads, const Job& job)
{
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&] {
        for (int k = next++; k < count && !failed; k = next++) {
            try {
                job(k);
            } catch (...) {
                const std::scoped_lock lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
                failed = true;
            }
        }
    };
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < std::min(moreThreads, count - 1); ++t) {
            try {
                threads.emplace_back(work);
            } catch (const std::system_error&) {
                break;  // no more threads: the others and this one share the jobs
            }
        }
        work();
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

LayeredResult TraceInBands(const Figure& fig, const FastTracePlan& plan, std::int32_t cp, PixelSurface& surface,
                           int bandRows, int moreThreads, TraceProgress* progress)
{
    const ColourRuns runs(fig, cp, FastBlockEvaluator::kBlock);
    const int height = surface.buffer().height();
    const int rows = std::max(bandRows, 1);
    const int bands = std::max((height + rows - 1) / rows, 1);
    if (progress)
        progress->total.store(fig.N * bands, std::memory_order_relaxed);
    // Every band traces the same steps; the first one's count stands for all.
    LayeredResult total;
    RunJobs(bands, moreThreads, [&](int band) {
        Part part;
        part.first = 1;
        part.last = fig.N;
        part.progress = progress;
        PathPainter painter(surface.buffer(), surface.penWidth(), surface.excluded(), band * rows,
                            band * rows + rows);
        DrawSteps(fig, plan, cp, runs, surface, painter, false, part);
        if (band == 0)
            total = part.result;
    });
    return total;
}

LayeredResult TraceInLayers(const Figure& fig, const FastTracePlan& plan, std::int32_t cp, PixelSurface& surface,
                            int parts, TraceProgress* progress)
{
    const ColourRuns runs(fig, cp, FastBlockEvaluator::kBlock);
    if (progress)
        progress->total.store(fig.N, std::memory_order_relaxed);
    std::vector<Part> work(static_cast<std::size_t>(std::max(parts, 1)));
    const auto count = static_cast<std::int64_t>(work.size());
    for (std::int64_t p = 0; p < count; ++p) {
        Part& part = work[static_cast<std::size_t>(p)];
        part.first = 1 + fig.N * p / count;
        part.last = fig.N * (p + 1) / count;
        part.progress = progress;
    }
    auto run = [&](Part& part) {
        try {
            if (part.first <= part.last)
                DrawPart(fig, plan, cp, runs, surface, part, &part == &work.front());
        } catch (...) {
            part.failure = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> threads;
        std::vector<Part*> here{&work.front()};
        for (std::size_t p = 1; p < work.size(); ++p) {
            try {
                threads.emplace_back(run, std::ref(work[p]));
            } catch (const std::system_error&) {
                here.push_back(&work[p]);  // no thread for it: draw it here
            }
        }
        for (Part* part : here)
            run(*part);
    }

    LayeredResult total;
    total.last = ExactPoint(fig, 0);
    for (Part& part : work) {
        // No step of a usable plan can fail; what can is memory, and then
        // the drawing stops here.
        if (part.failure)
            std::rethrow_exception(part.failure);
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
