// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/trace/TraceChunk.h"

#include "render/trace/StepColours.h"

#include <array>

namespace gyr {

namespace {

// Appends the points with their colours to a vector.
class ChunkSink {
public:
    ChunkSink(const Figure& fig, std::int32_t colourPosition, std::vector<PathPoint>& points)
        : colours_(fig, colourPosition), points_(points)
    {
        // The sink only appends, so clearing here leaves out.points holding just this run's
        // points.
        points_.clear();
    }

    // ForEachNewPoint calls this once per batch, with steps rising across calls, which
    // StepColours' band counting relies on.
    void operator()(const NewPoints& points)
    {
        const auto count = static_cast<std::size_t>(points.count);
        colours_.fill(points.step.data(), colours_of_batch_.data(), points.count);
        const std::size_t size = points_.size();
        // Growing once per batch and writing through a pointer avoids a size check per point.
        points_.resize(size + count);
        PathPoint* out = points_.data() + size;
        for (std::size_t k = 0; k < count; ++k)
            out[k] = {points.x[k], points.y[k], colours_of_batch_[k]};
    }

private:
    StepColours colours_;
    std::vector<PathPoint>& points_;
    std::array<Colour, NewPoints::kCapacity> colours_of_batch_;
};

} // namespace

void ComputeChunk(const Figure& fig, const FastTracePlan& plan, std::int32_t colourPosition, std::int64_t first,
                  std::int64_t last, TraceChunk& out, std::optional<ReachBox> reach)
{
    ChunkSink sink(fig, colourPosition, out.points);
    // With no point before, the first step's point is always kept, even if it equals the last
    // point of an earlier chunk.
    out.run = ForEachNewPoint(fig, plan, first, last, nullptr, sink, reach);
}

} // namespace gyr
