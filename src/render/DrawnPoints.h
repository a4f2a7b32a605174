// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The points a figure's curve is drawn through after its start point, in
// step order, as the tracer draws them on a surface that is not a pixel
// surface: each step's point that differs from the point before it, every
// one exact. Point n (from 1) ends the n-th segment of the curve; the start
// point is no segment. Animations pace their frames by these numbers and
// find the step, and so the gears' places, of each frame's last point.

#include "render/Figure.h"
#include "surface/SegmentReach.h"

#include <cstdint>
#include <span>
#include <vector>

namespace gyr {

struct DrawnPoints {
    std::int64_t count = 0;  // points after the start point
    // The number of the first point whose segment from the point before
    // may paint within the reach; count + 1 when none may.
    std::int64_t firstInReach = 1;
};

// Traces the figure's steps 0 … N once, on this thread. A step that fails
// raises its error, as the drawing would.
DrawnPoints CountDrawnPoints(const Figure& fig, const ReachBox& reach);

// The steps at which the points numbered `numbers` (rising, each 0 … count;
// 0 is the start point, at step 0) are drawn.
std::vector<std::int64_t> StepsOfDrawnPoints(const Figure& fig, std::span<const std::int64_t> numbers);

} // namespace gyr
