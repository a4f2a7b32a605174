// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A large figure on a pixel surface, drawn in parallel layers: each thread
// draws a consecutive part of the steps, the first straight onto the
// picture, the others onto layers of their own, with the surface's pen
// width and excluded areas; the layers are then laid over the picture in
// step order, so a pixel ends with the colour of the last segment that
// painted it, as when the segments are drawn one after the other.
// (BandedTrace.h draws pictures too large for layers.)

#include "render/FastTracer.h"
#include "render/Figure.h"
#include "render/PointBox.h"
#include "render/trace/FastTracePlan.h"
#include "surface/PixelBuffer.h"

#include <cstdint>

namespace gyr {

struct LayeredResult {
    TracePoint last;              // the point of step N
    std::int64_t exactSteps = 0;
    std::int64_t pathPoints = 0;
    PointBox box;                 // of the points drawn
};

// Steps 1 … N of a figure whose plan is usable (no step can fail then),
// from the pen at point 0, in `parts` parts. Leaves the surface's pen and
// position alone.
LayeredResult TraceInLayers(const Figure& fig, const FastTracePlan& plan, std::int32_t colourPosition,
                            PixelSurface& surface, int parts, TraceProgress* progress = nullptr,
                            bool measureBox = false);

} // namespace gyr
