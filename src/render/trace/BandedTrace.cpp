// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/trace/BandedTrace.h"

#include "render/trace/ColourRuns.h"
#include "render/trace/StepBlocks.h"
#include "surface/BackwardPainter.h"
#include "system/Workers.h"

#include <algorithm>
#include <vector>

namespace gyr {
namespace {

constexpr std::int64_t kBlock = FastBlockEvaluator::kBlock;
// Points traced before the bands paint them: enough that the threads
// rarely wait for one another at the turns, few enough that the stretch's
// segments take some tens of megabytes.
constexpr double kStretchPoints = 1 << 21;
// Chunks of a stretch per thread, so that the threads finish it together.
constexpr int kChunksPerThread = 4;

// A point of a band's share of the path: the end of a segment, in its
// colour, or - marked kMoveTo - where the pen goes without painting.
struct BandPoint {
    std::int32_t x, y;
    std::uint32_t colour;
};
constexpr std::uint32_t kMoveTo = 0x80000000u;

// The segments of a chunk of steps, sorted by the bands whose rows they
// may paint; each band's list continues its own path.
class BandLists {
public:
    BandLists(const PixelBuffer& picture, int penWidth, int bandRows, int bands)
        : width_(picture.width()), height_(picture.height()), lo_(-(penWidth / 2)), hi_(lo_ + penWidth),
          rows_(bandRows), lists_(static_cast<std::size_t>(bands))
    {
    }

    void clear()
    {
        for (List& list : lists_) {
            list.points.clear();
            list.open = false;
        }
    }

    void add(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, Colour colour)
    {
        // The walk keeps between the ends' rows and columns, and the pen
        // paints lo … hi - 1 around it; one row and column more to spare.
        const std::int64_t top = std::int64_t{std::min(y0, y1)} + lo_ - 1;
        const std::int64_t bottom = std::int64_t{std::max(y0, y1)} + hi_;
        const std::int64_t left = std::int64_t{std::min(x0, x1)} + lo_ - 1;
        const std::int64_t right = std::int64_t{std::max(x0, x1)} + hi_;
        if (bottom < 0 || top >= height_ || right < 0 || left >= width_)
            return;
        const auto firstBand = static_cast<int>(std::max<std::int64_t>(top, 0) / rows_);
        const auto lastBand = static_cast<int>(std::min<std::int64_t>(bottom, height_ - 1) / rows_);
        for (int band = firstBand; band <= lastBand; ++band) {
            List& list = lists_[static_cast<std::size_t>(band)];
            if (!list.open || list.x != x0 || list.y != y0)
                list.points.push_back({x0, y0, kMoveTo});
            list.points.push_back({x1, y1, colour});
            list.open = true;
            list.x = x1;
            list.y = y1;
        }
    }

    const std::vector<BandPoint>& of(int band) const { return lists_[static_cast<std::size_t>(band)].points; }

private:
    struct List {
        std::vector<BandPoint> points;
        bool open = false;  // the pen's place is the last point
        std::int32_t x = 0, y = 0;
    };
    int width_, height_;
    int lo_, hi_;
    int rows_;
    std::vector<List> lists_;
};

struct Chunk {
    std::int64_t first = 0, last = 0;
    BandLists lists;
    TracePoint end;
    std::int64_t exactSteps = 0;
    std::int64_t pathPoints = 0;
    PointBox box;
};

// Traces the chunk's steps from the point of the step before it.
void TraceChunk(const Figure& fig, const FastTracePlan& plan, std::int32_t colourPosition, const ColourRuns& runs,
                const ReachBox& reach, bool measureBox, Chunk& chunk)
{
    chunk.lists.clear();
    chunk.box = {};
    const TracePoint before = ExactPoint(fig, chunk.first - 1);
    std::int32_t x = before.x;
    std::int32_t y = before.y;
    std::int64_t points = 0;
    chunk.exactSteps = ForEachStepBlock(
        fig, plan, colourPosition, runs, reach, chunk.first, chunk.last, [&](const StepBlock& block, auto colourOf) {
            if (measureBox)
                chunk.box.add(block.xs, block.ys, block.count);
            for (int k = 0; k < block.count; ++k) {
                const std::int32_t nx = block.xs[k];
                const std::int32_t ny = block.ys[k];
                if (nx == x && ny == y)
                    continue;
                ++points;
                if (!block.mayPaint || block.mayPaint[k])
                    chunk.lists.add(x, y, nx, ny, colourOf(k));
                x = nx;
                y = ny;
            }
        });
    chunk.pathPoints = points;
    chunk.end = {x, y};
}

// A band's segments of a chunk, from the last to the first; every list
// starts with a move.
void PaintBandBackwards(BackwardPainter& painter, const std::vector<BandPoint>& points)
{
    for (std::size_t k = points.size(); k-- > 1;) {
        const BandPoint& p = points[k];
        if (!(p.colour & kMoveTo))
            painter.segment(points[k - 1].x, points[k - 1].y, p.x, p.y, p.colour);
    }
}

} // namespace

LayeredResult TraceInBands(const Figure& fig, const FastTracePlan& plan, std::int32_t colourPosition,
                           PixelSurface& surface, int bandRows, int threads, TraceProgress* progress,
                           bool measureBox)
{
    PixelBuffer& picture = surface.buffer();
    const int rows = std::max(bandRows, 1);
    const int bands = std::max((picture.height() + rows - 1) / rows, 1);
    const ColourRuns runs(fig, colourPosition, kBlock);
    const ReachBox reach = PaintReach(picture.width(), picture.height(), surface.penWidth());

    // One painter a band, kept from stretch to stretch with what it has
    // painted: the stretches go from the last steps to the first, so each
    // pixel is stored once, by the last segment over it.
    std::vector<BackwardPainter> painters;
    painters.reserve(static_cast<std::size_t>(bands));
    for (int band = 0; band < bands; ++band)
        painters.emplace_back(picture, surface.penWidth(), surface.excluded(), band * rows, band * rows + rows);

    const int chunkCount = std::max(threads, 1) * kChunksPerThread;
    const double pointsPerStep = std::clamp(plan.stepLength(), 1.0 / 128, 1.0);
    const auto chunkSteps = std::max<std::int64_t>(
        (static_cast<std::int64_t>(kStretchPoints / pointsPerStep) / chunkCount + kBlock - 1) / kBlock * kBlock, kBlock);
    const std::int64_t stretchSteps = chunkSteps * chunkCount;
    std::vector<Chunk> chunks;
    chunks.reserve(static_cast<std::size_t>(chunkCount));
    for (int c = 0; c < chunkCount; ++c)
        chunks.push_back({0, 0, BandLists(picture, surface.penWidth(), rows, bands), {}, 0, 0, {}});

    if (progress)
        progress->total.store(fig.N, std::memory_order_relaxed);
    LayeredResult total;
    total.last = ExactPoint(fig, 0);
    const std::int64_t stretches = (std::int64_t{fig.N} + stretchSteps - 1) / stretchSteps;
    for (std::int64_t stretch = stretches; stretch-- > 0;) {
        // The stretch's chunks traced side by side, …
        const std::int64_t first = 1 + stretch * stretchSteps;
        int used = 0;
        for (; used < chunkCount && first + used * chunkSteps <= fig.N; ++used) {
            Chunk& chunk = chunks[static_cast<std::size_t>(used)];
            chunk.first = first + used * chunkSteps;
            chunk.last = std::min<std::int64_t>(fig.N, chunk.first + chunkSteps - 1);
        }
        RunJobs(
            used,
            [&](std::int64_t c) {
                TraceChunk(fig, plan, colourPosition, runs, reach, measureBox, chunks[static_cast<std::size_t>(c)]);
            },
            threads);
        // … then painted band by band, each band's segments from the last.
        RunJobs(
            bands,
            [&](std::int64_t band) {
                for (int c = used; c-- > 0;)
                    PaintBandBackwards(painters[static_cast<std::size_t>(band)],
                                       chunks[static_cast<std::size_t>(c)].lists.of(static_cast<int>(band)));
            },
            threads);
        for (int c = 0; c < used; ++c) {
            const Chunk& chunk = chunks[static_cast<std::size_t>(c)];
            total.exactSteps += chunk.exactSteps;
            total.pathPoints += chunk.pathPoints;
            total.box.add(chunk.box);
            if (progress)
                progress->done.fetch_add(chunk.last - chunk.first + 1, std::memory_order_relaxed);
        }
        if (stretch == stretches - 1)
            total.last = chunks[static_cast<std::size_t>(used - 1)].end;
    }
    return total;
}

} // namespace gyr
