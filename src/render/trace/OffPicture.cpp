// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/trace/OffPicture.h"

#include "render/trace/WrappedRounding.h"

#include <algorithm>
#include <cmath>

namespace gyr {

namespace {

// Boxes of wrapped points reaching this far may straddle the 32-bit wrap.
constexpr double kWrapLimit = 0x1p31 - 1;

// The extremes of a run of rounded points, held as doubles so they can be widened by half a pixel
// and compared with wrapped estimates.
struct Bounds {
    double left, top, right, bottom;
};

// The smallest and largest coordinates of points from … to - 1.
__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"))) Bounds
BoundsOf(const std::int32_t* __restrict xs, const std::int32_t* __restrict ys, int from, int to)
{
    // Seeded from point from, so the run must hold at least one point.
    std::int32_t left = xs[from], right = xs[from], top = ys[from], bottom = ys[from];
    for (int j = from + 1; j < to; ++j) {
        left = std::min(left, xs[j]);
        right = std::max(right, xs[j]);
        top = std::min(top, ys[j]);
        bottom = std::max(bottom, ys[j]);
    }
    return {static_cast<double>(left), static_cast<double>(top), static_cast<double>(right),
            static_cast<double>(bottom)};
}

} // namespace

__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"))) void
MarkMayPaint(double* __restrict wx, double* __restrict wy, int from, int to, const ReachBox& reach, double spread,
             std::int64_t* __restrict mayPaint)
{
    // Wraps the estimates in place from the step before the first (index from - 1) through to, so
    // both ends of every segment are wrapped.
    for (int j = from - 1; j <= to; ++j) {
        wx[j] = Wrap(wx[j]);
        wy[j] = Wrap(wy[j]);
    }
    const ReachBox wide = reach.widened(spread);
    // The wrap limit less spread keeps each end's box inside the 32-bit wrap; with spread 3 the
    // limit is 2^31 - 4.
    const double limit = kWrapLimit - spread;
    for (int j = from; j <= to; ++j) {
        const double ax = wx[j - 1], ay = wy[j - 1], bx = wx[j], by = wy[j];
        // Plain & rather than && keeps the loop free of branches. A segment is marked as missing
        // only when both end boxes are inside the wrap and the segment misses the reach widened by
        // spread.
        const bool boxed =
            (std::fabs(ax) < limit) & (std::fabs(ay) < limit) & (std::fabs(bx) < limit) & (std::fabs(by) < limit);
        // 64-bit flags, as wide as the doubles, keep the loop free of packing.
        mayPaint[j] = !(boxed & SegmentMissesBox(ax, ay, bx, by, wide));
    }
}

bool WhollyBeyondOneEdge(const std::int32_t* xs, const std::int32_t* ys, int from, int to, WrappedPoint before,
                         WrappedPoint after, const ReachBox& reach, double spread)
{
    const Bounds b = BoundsOf(xs, ys, from, to);
    // The rounded points are widened by 1/2 to cover the estimates they came from; before and
    // after are already estimates, then all sides are widened by spread.
    const double left = std::min({b.left - 0.5, before.x, after.x}) - spread;
    const double right = std::max({b.right + 0.5, before.x, after.x}) + spread;
    const double top = std::min({b.top - 0.5, before.y, after.y}) - spread;
    const double bottom = std::max({b.bottom + 0.5, before.y, after.y}) + spread;
    const bool boxed = left > -kWrapLimit && right < kWrapLimit && top > -kWrapLimit && bottom < kWrapLimit;
    // The whole box lies left of, right of, above or below the reach, so no segment inside it
    // paints; for example right 10 < reach.left 12.
    const bool beyond = right < reach.left || left > reach.right || bottom < reach.top || top > reach.bottom;
    return boxed && beyond;
}

} // namespace gyr
