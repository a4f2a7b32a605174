// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The points of a run of steps, ready to draw: each point that differs from
// the one before it, with the pen colour of its step.

#include "render/Figure.h"
#include "render/trace/FastTracePlan.h"
#include "render/trace/StepPoints.h"
#include "surface/Surface.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace gyr {

struct TraceChunk {
    std::vector<PathPoint> points;
    StepRun run;
};

// Steps first … last (first >= 1) into out; a failing step ends the run and
// is recorded in out.run, nothing is thrown but a failure to allocate and
// EAbort for a drawing called off.
// reach: for a pixel surface, its PaintReach (ForEachNewPoint).
void ComputeChunk(const Figure& fig, const FastTracePlan& plan, std::int32_t colourPosition, std::int64_t first,
                  std::int64_t last, TraceChunk& out, std::optional<ReachBox> reach = std::nullopt);

} // namespace gyr
