// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which segments between fast points surely paint nothing on a pixel
// surface, whatever their ends come to exactly.
//
// With a long arm the fast way's bound E can pass a quarter pixel; then
// every step comes near a rounding half. On a pixel surface most of those
// steps need no exact point all the same. Take for each step the box of
// half-width e >= 2E + 1 around its fast point wrapped to 32 bits (x and y
// less their nearest multiples of 2^32). The box holds the exact point,
// rounded and wrapped (within E + 1/2 of the estimate), and the estimate
// rounded (within 1/2); a box drawn around another estimate of the same
// step (within 2E of this one) holds this estimate rounded too (within
// 2E + 1/2). This holds when the box lies inside (-2^31 + 1, 2^31 - 1) on
// both axes, where wrapping cannot part the points. A segment whose ends
// lie in two such boxes lies within the segment between their centres
// widened by e, so when that widened segment misses the picture's
// PaintReach, no segment between any points of the two boxes paints a
// pixel. A step whose segments from the step before and to the step after
// both miss in this way may keep its fast point: the segments it takes part
// in paint nothing, as the exact ones do. The figure's last step is always
// exact: its point is where the pen ends.

#include "surface/SegmentReach.h"

#include <cstdint>

namespace gyr {

// Whether the segment into each step from … to may paint: from the fast
// estimates of the steps (index from - 1 is the step before), which are
// wrapped here in place, with boxes of half-width spread (whole pixels)
// around them. mayPaint[j] is 0 only where the segment surely paints
// nothing.
void MarkMayPaint(double* wx, double* wy, int from, int to, const ReachBox& reach, double spread,
                  std::int64_t* mayPaint);

struct WrappedPoint {
    double x = 0, y = 0;
};

// Whether every segment of a run surely paints nothing: the boxes of
// half-width spread around the points from … to - 1 (their rounded wrapped
// coordinates, within 1/2 of the wrapped estimates) and around the wrapped
// estimates before and after them all lie inside the 32-bit wrap and beyond
// one edge of the reach.
bool WhollyBeyondOneEdge(const std::int32_t* xs, const std::int32_t* ys, int from, int to, WrappedPoint before,
                         WrappedPoint after, const ReachBox& reach, double spread);

} // namespace gyr
