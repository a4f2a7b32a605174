#include "render/FastTracer.h"

#include "render/FastTracePlan.h"
#include "render/OrderedChunks.h"
#include "render/StepColours.h"
#include "render/WheelColor.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <span>
#include <thread>
#include <vector>

namespace gyr {

namespace {

constexpr std::int64_t kBlock = FastBlockEvaluator::kBlock;
constexpr std::int64_t kSmallestChunk = 8 * kBlock;
constexpr std::int64_t kLargestChunk = 2048 * kBlock;

// The points of a run of steps that differ from the point before them, each
// with the pen colour of its step; and, if a step failed, which and why.
struct TraceChunk {
    std::vector<PathPoint> points;
    std::int64_t exactSteps = 0;
    std::int64_t failedStep = -1;
    std::exception_ptr failure;

    void clear()
    {
        points.clear();
        exactSteps = 0;
        failedStep = -1;
        failure = nullptr;
    }
};

// Appends step i's point unless it repeats the previous one.
class PointCollector {
public:
    PointCollector(const Figure& fig, std::int32_t cp, TraceChunk& out) : colours_(fig, cp), out_(out) {}

    void add(std::int64_t i, TracePoint p)
    {
        if (any_ && p == last_)
            return;
        out_.points.push_back({p.x, p.y, colours_.at(i)});
        last_ = p;
        any_ = true;
    }

private:
    StepColours colours_;
    TraceChunk& out_;
    TracePoint last_;
    bool any_ = false;
};

// Steps first … last the fast way, exactly near a rounding half.
void ComputeFast(const Figure& fig, const FastTracePlan& plan, std::int32_t cp, std::int64_t first,
                 std::int64_t last, TraceChunk& out)
{
    PointCollector collect(fig, cp, out);
    FastBlockEvaluator evaluator(plan);
    const double margin = plan.margin(last);
    std::int64_t i = first;
    try {
        for (std::int64_t block = first / kBlock; block * kBlock <= last; ++block) {
            const std::int64_t base = block * kBlock;
            const auto jBegin = static_cast<int>(std::max<std::int64_t>(first - base, 0));
            const auto jEnd = static_cast<int>(std::min<std::int64_t>(last - base + 1, kBlock));
            evaluator.evaluate(block, jBegin, jEnd, margin);
            const std::int32_t* xs = evaluator.x();
            const std::int32_t* ys = evaluator.y();
            const std::int32_t* near = evaluator.nearHalf();
            const std::uint8_t* look = evaluator.look();
            for (int j = jBegin; j < jEnd;) {
                // Skip eight steps at a time where none needs a look.
                if ((j & 7) == 0 && j + 8 <= jEnd) {
                    std::uint64_t eight = 0;
                    std::memcpy(&eight, look + j, sizeof eight);
                    if (eight == 0) {
                        j += 8;
                        continue;
                    }
                }
                if (look[j]) {
                    i = base + j;
                    TracePoint p{xs[j], ys[j]};
                    if (near[j]) {
                        p = ExactPoint(fig, i);
                        ++out.exactSteps;
                    }
                    collect.add(i, p);
                }
                ++j;
            }
        }
    } catch (...) {
        out.failedStep = i;
        out.failure = std::current_exception();
    }
}

// Steps first … last, each exactly.
void ComputeExact(const Figure& fig, std::int32_t cp, std::int64_t first, std::int64_t last, TraceChunk& out)
{
    PointCollector collect(fig, cp, out);
    std::int64_t i = first;
    try {
        for (; i <= last; ++i)
            collect.add(i, ExactPoint(fig, i));
        out.exactSteps += last - first + 1;
    } catch (...) {
        out.exactSteps += i - first;
        out.failedStep = i;
        out.failure = std::current_exception();
    }
}

int WorkerCount(const FastTraceOptions& options)
{
    if (options.workers > 0)
        return options.workers;
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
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
    const std::int64_t share = n / (4 * static_cast<std::int64_t>(workers));
    const std::int64_t steps = std::clamp(std::min(wanted, share), kSmallestChunk, kLargestChunk);
    return (steps + kBlock - 1) / kBlock * kBlock;
}

} // namespace

void TraceFastWith(const Figure& fig, Surface& surface, const FigureControls& controls,
                   const FastTraceOptions& options)
{
    if (fig.N < 0)
        return;
    // Step 0 exactly as the plain loop does it: it raises every error that
    // the settings can cause before anything is drawn.
    const std::int32_t cp = controls.colourPosition();
    surface.setPenColour(WheelColor(BandOf(fig, cp, 0)));
    const TracePoint start = ExactPoint(fig, 0);
    surface.moveTo(start.x, start.y);
    surface.lineTo(start.x, start.y);
    if (fig.N == 0)
        return;

    FastTraceStats stats;
    const std::int64_t n = fig.N;
    const int workers = WorkerCount(options);
    const FastTracePlan plan = options.exactOnly ? FastTracePlan() : FastTracePlan(fig);
    const std::int64_t chunkSteps = ChunkSteps(options, plan, n, workers);
    const std::int64_t chunks = n / chunkSteps + 1;
    stats.fastWay = plan.usable();

    auto compute = [&](std::int64_t c, TraceChunk& out) {
        out.clear();
        const std::int64_t first = std::max<std::int64_t>(1, c * chunkSteps);
        const std::int64_t last = std::min(n, (c + 1) * chunkSteps - 1);
        if (plan.usable())
            ComputeFast(fig, plan, cp, first, last, out);
        else
            ComputeExact(fig, cp, first, last, out);
    };
    TracePoint position = start;
    auto draw = [&](const TraceChunk& chunk) {
        std::span<const PathPoint> path(chunk.points);
        if (!path.empty() && TracePoint{path.front().x, path.front().y} == position)
            path = path.subspan(1);
        if (!path.empty()) {
            surface.drawPath(path);
            position = {path.back().x, path.back().y};
        }
        stats.pathPoints += static_cast<std::int64_t>(path.size());
        stats.exactSteps += chunk.exactSteps;
        if (chunk.failure) {
            // The plain loop sets the step's colour before it fails.
            surface.setPenColour(WheelColor(BandOf(fig, cp, chunk.failedStep)));
            if (options.stats)
                *options.stats = stats;
            std::rethrow_exception(chunk.failure);
        }
    };
    ForEachChunkInOrder<TraceChunk>(chunks, workers, compute, draw);

    // The plain loop leaves the pen in the colour of the last step.
    surface.setPenColour(WheelColor(BandOf(fig, cp, n)));
    if (options.stats)
        *options.stats = stats;
}

void TraceFast(const Figure& fig, Surface& surface, const FigureControls& controls)
{
    TraceFastWith(fig, surface, controls, {});
}

} // namespace gyr
