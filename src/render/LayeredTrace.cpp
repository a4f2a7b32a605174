#include "render/LayeredTrace.h"

#include "platform/PathPainter.h"
#include "render/StepColours.h"
#include "render/StepPoints.h"

#include <algorithm>
#include <array>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace gyr {

namespace {

struct Part {
    std::int64_t first = 0, last = 0;
    PixelBuffer layer;
    LayeredResult result;
    std::exception_ptr failure;
};

// Paints each new point's segment on a layer: first the colours of a
// batch, then its segments, each a short loop of its own.
class LayerSink {
public:
    LayerSink(const Figure& fig, std::int32_t cp, PixelBuffer& layer, const PixelSurface& target, TracePoint start)
        : colours_(fig, cp), painter_(layer, target.penWidth(), target.excluded()), position_(start)
    {
    }

    void operator()(const NewPoints& points)
    {
        colours_.fill(points.step.data(), batchColours_.data(), points.count);
        painter_.polyline(position_.x, position_.y, points.x.data(), points.y.data(), batchColours_.data(),
                          points.count);
        points_ += points.count;
    }

    TracePoint position() const { return position_; }
    std::int64_t points() const { return points_; }

private:
    StepColours colours_;
    PathPainter painter_;
    TracePoint position_;
    std::int64_t points_ = 0;
    std::array<Colour, NewPoints::kCapacity> batchColours_;
};

// The first part goes straight onto the picture, the others onto layers.
void DrawPart(const Figure& fig, const FastTracePlan& plan, std::int32_t cp, PixelSurface& target, Part& part,
              bool first)
{
    if (!first)
        part.layer = PixelBuffer::Layer(target.buffer().width(), target.buffer().height());
    // The pen starts where the step before the part left it.
    const TracePoint before = ExactPoint(fig, part.first - 1);
    LayerSink sink(fig, cp, first ? target.buffer() : part.layer, target, before);
    const StepRun run = ForEachNewPoint(fig, plan, part.first, part.last, &before, sink);
    if (run.failure)
        std::rethrow_exception(run.failure);
    part.result = {sink.position(), run.exactSteps, sink.points()};
}

} // namespace

LayeredResult TraceInLayers(const Figure& fig, const FastTracePlan& plan, std::int32_t cp, PixelSurface& surface,
                            int parts)
{
    std::vector<Part> work(static_cast<std::size_t>(std::max(parts, 1)));
    const auto count = static_cast<std::int64_t>(work.size());
    for (std::int64_t p = 0; p < count; ++p) {
        Part& part = work[static_cast<std::size_t>(p)];
        part.first = 1 + fig.N * p / count;
        part.last = fig.N * (p + 1) / count;
    }
    auto run = [&](Part& part) {
        try {
            if (part.first <= part.last)
                DrawPart(fig, plan, cp, surface, part, &part == &work.front());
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
