// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A large figure on a pixel surface, drawn in parallel, in layers or in
// bands. In layers, each thread draws a consecutive part of the steps, the
// first straight onto the picture, the others onto layers of their own,
// with the surface's pen width and excluded areas; the layers are then laid
// over the picture in step order. Either way a pixel ends with the colour
// of the last segment that painted it, as when the segments are drawn one
// after the other.

#include "render/FastTracer.h"
#include "render/Figure.h"
#include "render/trace/FastTracePlan.h"
#include "surface/PixelBuffer.h"

#include <cstdint>

namespace gyr {

struct LayeredResult {
    TracePoint last;              // the point of step N
    std::int64_t exactSteps = 0;
    std::int64_t pathPoints = 0;
};

// Steps 1 … N of a figure whose plan is usable (no step can fail then),
// from the pen at point 0, in `parts` parts. Leaves the surface's pen and
// position alone.
LayeredResult TraceInLayers(const Figure& fig, const FastTracePlan& plan, std::int32_t cp, PixelSurface& surface,
                            int parts, TraceProgress* progress = nullptr);

// The same for a picture too large for layers, drawn in bands of bandRows
// rows, on this thread and up to moreThreads others: each band traces every
// step but paints its own rows alone, in step order, so every pixel ends as
// it would on one thread. Bands need no memory beside the picture, so a
// poster is painted on every processor, where layers of its size would not
// fit.
LayeredResult TraceInBands(const Figure& fig, const FastTracePlan& plan, std::int32_t cp, PixelSurface& surface,
                           int bandRows, int moreThreads, TraceProgress* progress = nullptr);

} // namespace gyr
