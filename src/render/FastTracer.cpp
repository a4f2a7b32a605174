// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/FastTracer.h"

#include "render/trace/BandedTrace.h"
#include "render/trace/FastTracePlan.h"
#include "render/trace/LayeredTrace.h"
#include "system/OrderedChunks.h"
#include "render/trace/TraceChunk.h"
#include "render/WheelColor.h"
#include "surface/PixelBuffer.h"
#include "system/Workers.h"

#include <algorithm>
#include <optional>
#include <span>

namespace gyr {

namespace {

constexpr std::int64_t kBlock = FastBlockEvaluator::kBlock;
constexpr std::int64_t kSmallestChunk = 8 * kBlock;
constexpr std::int64_t kLargestChunk = 2048 * kBlock;
// From this many steps on, a pixel surface is drawn in layers: below it the
// layers' set-up would cost more than drawing on one thread.
constexpr std::int64_t kLayeredSteps = 1 << 19;
// Below this many steps the whole figure takes well under a millisecond on
// the calling thread, less than waking other threads can take on a busy
// machine.
constexpr std::int64_t kThreadedSteps = 1 << 17;

// Each layer but the first holds a whole picture, so their number is kept
// small, and so is the memory they take together; a few threads already
// make drawing far faster than computing.
constexpr int kMostLayers = 4;
constexpr std::int64_t kLayerBytes = std::int64_t{64} << 20;

// Pictures larger than a layer may be are drawn in bands of rows, each
// band about this large: a segment that crosses a band's edge is painted by
// both bands, so bands are tall enough that few do (the largest poster's
// segments are some 60 rows tall), and still many more than the threads
// that share them out.
constexpr std::int64_t kBandBytes = std::int64_t{8} << 20;
constexpr int kFewestBandRows = 16;

std::int64_t PictureBytes(const PixelBuffer& picture)
{
    return std::int64_t{4} * picture.width() * picture.height();
}

int BandRows(const FastTraceOptions& options, const PixelBuffer& picture)
{
    if (options.bandRows > 0)
        return options.bandRows;
    const std::int64_t rows = kBandBytes / std::max<std::int64_t>(std::int64_t{4} * picture.width(), 1);
    return static_cast<int>(std::clamp<std::int64_t>(rows, kFewestBandRows, std::max(picture.height(), 1)));
}

// How many layers (parts) a picture of this size may be drawn in.
int LayerCount(const PixelBuffer& picture, int workers)
{
    const std::int64_t bytes = std::int64_t{4} * picture.width() * picture.height();
    const std::int64_t extra = bytes > 0 ? kLayerBytes / bytes : kMostLayers;
    return static_cast<int>(std::min<std::int64_t>({workers, kMostLayers, 1 + extra}));
}

int WorkerCount(const FastTraceOptions& options)
{
    return options.workers > 0 ? options.workers : WorkerThreads();
}

// Chunks of whole blocks, sized so that each holds about the same number of
// drawn points whatever the slow factor, and so that on a small figure each
// worker still gets a few.
std::int64_t ChunkSteps(const FastTraceOptions& options, const FastTracePlan& plan, std::int64_t n, int workers)
{
    if (options.chunkSteps > 0)
        return options.chunkSteps;
    constexpr double kPointsPerChunk = 16384;
    const double pointsPerStep = plan.usable() ? std::clamp(plan.stepLength(), 1.0 / 128, 1.0) : 1.0;
    const auto wanted = static_cast<std::int64_t>(kPointsPerChunk / pointsPerStep);
    const std::int64_t share = n / (4 * static_cast<std::int64_t>(std::max(workers, 1)));
    const std::int64_t steps = std::clamp(std::min(wanted, share), kSmallestChunk, kLargestChunk);
    return (steps + kBlock - 1) / kBlock * kBlock;
}

// Steps 1 … N computed in chunks on the workers and drawn in order here.
// Returns with the pen at the last point drawn; raises a step's error after
// drawing everything before it, with the pen in that step's colour.
void TraceInOrder(const Figure& fig, const FastTracePlan& plan, std::int32_t colourPosition, Surface& surface,
                  TracePoint start, int workers, std::int64_t chunkSteps, FastTraceStats& stats,
                  FastTraceStats* report, TraceProgress* progress, bool measureBox)
{
    const std::int64_t n = fig.N;
    std::optional<ReachBox> reach;
    if (PixelSurface* const pixels = surface.pixelSurface())
        reach = PaintReach(pixels->buffer().width(), pixels->buffer().height(), pixels->penWidth());
    auto compute = [&](std::int64_t c, TraceChunk& out) {
        const std::int64_t first = std::max<std::int64_t>(1, c * chunkSteps);
        ComputeChunk(fig, plan, colourPosition, first, std::min(n, (c + 1) * chunkSteps - 1), out, reach);
    };
    TracePoint position = start;
    auto draw = [&](const TraceChunk& chunk) {
        // A chunk computed after the trace was called off may stop short.
        plan.checkStop();
        std::span<const PathPoint> path(chunk.points);
        if (!path.empty() && TracePoint{path.front().x, path.front().y} == position)
            path = path.subspan(1);
        if (!path.empty()) {
            surface.drawPath(path);
            position = {path.back().x, path.back().y};
        }
        stats.pathPoints += static_cast<std::int64_t>(path.size());
        stats.exactSteps += chunk.run.exactSteps;
        if (measureBox)
            for (const PathPoint& p : path)
                stats.box.add(p.x, p.y);
        if (progress)
            progress->done.fetch_add(chunkSteps, std::memory_order_relaxed);
        if (chunk.run.failure) {
            // The plain loop sets the step's colour before it fails.
            surface.setPenColour(WheelColor(BandOf(fig, colourPosition, chunk.run.failedStep)));
            if (report)
                *report = stats;
            std::rethrow_exception(chunk.run.failure);
        }
    };
    // One thread alone computes and draws here: a worker beside it would
    // only take turns with it.
    ForEachChunkInOrder<TraceChunk>(n / chunkSteps + 1, workers > 1 ? workers : 0, compute, draw);
}

} // namespace

void TraceFastWith(const Figure& fig, Surface& surface, const FigureControls& controls,
                   const FastTraceOptions& options)
{
    if (fig.N < 0)
        return;
    // Step 0 exactly as the plain loop does it: it raises every error that
    // the settings can cause before anything is drawn. Nothing can change
    // the colour position while the figure is drawn, so it is read once.
    const std::int32_t colourPosition = controls.colourPosition();
    surface.setPenColour(WheelColor(BandOf(fig, colourPosition, 0)));
    const TracePoint start = ExactPoint(fig, 0);
    surface.moveTo(start.x, start.y);
    surface.lineTo(start.x, start.y);
    FastTraceStats stats;
    if (options.measureBox) {
        stats.box.add(start.x, start.y);
        stats.exactBox = true;
    }
    if (fig.N == 0) {
        if (options.stats)
            *options.stats = stats;
        return;
    }

    // No worker threads: everything on the calling thread.
    const int workers = options.workers > 0 || fig.N >= kThreadedSteps ? WorkerCount(options) : 0;
    PixelSurface* const pixels = surface.pixelSurface();
    // Off a pixel surface every point must be exact, and a loose bound
    // would send most steps to the exact way; on a pixel surface the steps
    // whose segments pass the picture by need no exact point, so any usable
    // plan serves.
    FastTracePlan plan = options.exactOnly ? FastTracePlan() : FastTracePlan(fig, options.boundSlack);
    if (!pixels && !plan.precise())
        plan = FastTracePlan();
    plan.setStopFlag(options.stop);
    stats.fastWay = plan.usable();
    const std::int64_t chunkSteps = ChunkSteps(options, plan, fig.N, workers);

    const std::int64_t layeredFrom = options.layeredFrom > 0 ? options.layeredFrom : kLayeredSteps;
    const int layers = pixels ? LayerCount(pixels->buffer(), workers) : 0;
    const std::int64_t bandedFrom = options.bandedFrom > 0 ? options.bandedFrom : kLayerBytes + 1;
    // Layers and bands need a plan under which no step fails.
    const bool parallel = plan.usable() && !plan.mayFail() && fig.N >= layeredFrom;
    const bool inBands = parallel && pixels && PictureBytes(pixels->buffer()) >= bandedFrom;
    // With one processor the one layer is the picture itself, drawn here:
    // no worker computes ahead of the drawing then, and none is waited for.
    const bool inLayers = !inBands && parallel && (layers > 1 || (pixels && workers == 1));
    if (inBands || inLayers) {
        const LayeredResult drawn =
            inBands ? TraceInBands(fig, plan, colourPosition, *pixels, BandRows(options, pixels->buffer()), workers,
                                   options.progress, options.measureBox)
                    : TraceInLayers(fig, plan, colourPosition, *pixels, layers, options.progress, options.measureBox);
        surface.moveTo(drawn.last.x, drawn.last.y);
        stats.exactSteps = drawn.exactSteps;
        stats.pathPoints = drawn.pathPoints;
        stats.banded = inBands;
        stats.layered = inLayers;
        stats.box.add(drawn.box);
    } else {
        if (options.progress)
            options.progress->total.store(fig.N, std::memory_order_relaxed);
        TraceInOrder(fig, plan, colourPosition, surface, start, workers, chunkSteps, stats, options.stats,
                     options.progress, options.measureBox);
    }

    // Only a point whose segments pass the picture by can keep a fast place,
    // and then it lies beyond the reach of the pen (a pixel off at most).
    if (pixels && options.measureBox) {
        const ReachBox reach =
            PaintReach(pixels->buffer().width(), pixels->buffer().height(), pixels->penWidth()).widened(-1);
        stats.exactBox = stats.box.left > reach.left && stats.box.top > reach.top && stats.box.right < reach.right &&
                         stats.box.bottom < reach.bottom;
    }

    // The plain loop leaves the pen in the colour of the last step.
    surface.setPenColour(WheelColor(BandOf(fig, colourPosition, fig.N)));
    if (options.stats)
        *options.stats = stats;
}

void TraceFast(const Figure& fig, Surface& surface, const FigureControls& controls)
{
    TraceFastWith(fig, surface, controls, {});
}

} // namespace gyr
