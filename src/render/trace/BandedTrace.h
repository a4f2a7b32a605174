// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A figure on a picture too large for layers, drawn in bands of rows. The
// steps are traced once, a stretch at a time from the last stretch to the
// first, on every thread, and each segment is handed to the bands whose
// rows its pen may paint; then the bands, side by side, paint their
// segments from the last to the first, each only where no later one has
// painted (BackwardPainter.h). So every pixel ends as it would on one
// thread, stored once however often the curve passes over it, and no
// memory beside the picture is needed but the stretch's segments and a bit
// a pixel: a poster is painted on every processor, where layers of its
// size would not fit.

#include "render/Figure.h"
#include "render/trace/FastTracePlan.h"
#include "render/trace/LayeredTrace.h"
#include "surface/PixelBuffer.h"

#include <cstdint>

namespace gyr {

// Steps 1 … N of a figure whose plan is usable, from the pen at point 0,
// in bands of bandRows rows, on up to `threads` threads. Leaves the
// surface's pen and position alone. Counts the steps painted in progress;
// with measureBox, the result's box is that of the points.
LayeredResult TraceInBands(const Figure& fig, const FastTracePlan& plan, std::int32_t colourPosition,
                           PixelSurface& surface, int bandRows, int threads, TraceProgress* progress = nullptr,
                           bool measureBox = false);

} // namespace gyr
