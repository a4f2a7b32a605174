// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pixels of one segment under the line rule: a Bresenham walk from the
// start point that paints the start pixel and stops before the end pixel.
//
// The walk is the usual error-term form: with dx = |x1 - x0|, dy = |y1 - y0|
// and err starting at (dx > dy ? dx : -dy) / 2, every step paints the current
// pixel, then moves x when err > -dx (taking dy off err) and y when err < dy
// (adding dx). Along the major axis (x when dx > dy, else y) it moves every
// step; along the minor axis it has moved, after k steps,
//     m(k) = ceil((k * dminor - h) / dmajor),   h = dmajor / 2,
// times, and the error term is then h - k * dminor + m(k) * dmajor (x major)
// or its negation (y major). That closed form lets a walk start at any step,
// so a segment whose ends lie far outside the picture costs only the steps
// that fall inside it; one that passes the picture by costs a few products
// (SegmentReach.h).

#include "surface/SegmentReach.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace gyr {

// A half-open box of pixel positions: left <= x < right, top <= y < bottom.
struct PixelBox {
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
    bool contains(std::int64_t x, std::int64_t y) const noexcept
    {
        return x >= left && x < right && y >= top && y < bottom;
    }
};

namespace line_walk_detail {

using Wide = __int128;

// ceil(a / b) for b > 0.
inline Wide CeilDiv(Wide a, Wide b)
{
    const Wide q = a / b;
    return q + ((a % b != 0 && a > 0) ? 1 : 0);
}

// Steps k of [first, last) whose coordinate start + sign * k lies in [lo, hi).
inline void ClipAxis(std::int64_t start, int sign, std::int64_t lo, std::int64_t hi, std::int64_t& first,
                     std::int64_t& last)
{
    if (sign > 0) {
        first = std::max(first, lo - start);
        last = std::min(last, hi - start);
    } else {
        first = std::max(first, start - hi + 1);
        last = std::min(last, start - lo + 1);
    }
}

} // namespace line_walk_detail

// Calls plot(x, y) for each pixel of the segment (x0, y0) to (x1, y1) that
// lies in box, in walk order.
template <class Plot>
void WalkSegment(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, const PixelBox& box, Plot&& plot)
{
    using line_walk_detail::Wide;
    const std::int64_t dx = std::llabs(x1 - x0);
    const std::int64_t dy = std::llabs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    const std::int64_t steps = std::max(dx, dy);
    if (steps == 0 || box.left >= box.right || box.top >= box.bottom)
        return;

    const bool xMajor = dx > dy;
    const std::int64_t dMajor = xMajor ? dx : dy;
    const std::int64_t dMinor = xMajor ? dy : dx;
    const std::int64_t h = dMajor / 2;
    auto minorMoves = [&](std::int64_t k) {
        return static_cast<std::int64_t>(line_walk_detail::CeilDiv(Wide(k) * dMinor - h, dMajor));
    };

    std::int64_t first = 0;
    std::int64_t last = steps;
    // Both ends inside: every pixel between them is inside too.
    if (!box.contains(x0, y0) || !box.contains(x1, y1)) {
        // A walked pixel lies less than one pixel from the segment along the
        // minor axis, so a segment that misses the box widened by one pixel
        // reaches none of its pixels.
        const ReachBox reach{static_cast<double>(box.left) - 1, static_cast<double>(box.top) - 1,
                             static_cast<double>(box.right), static_cast<double>(box.bottom)};
        if (SegmentMissesBox(static_cast<double>(x0), static_cast<double>(y0), static_cast<double>(x1),
                             static_cast<double>(y1), reach))
            return;
        const std::int64_t major0 = xMajor ? x0 : y0;
        const std::int64_t minor0 = xMajor ? y0 : x0;
        const int majorSign = xMajor ? sx : sy;
        const int minorSign = xMajor ? sy : sx;
        line_walk_detail::ClipAxis(major0, majorSign, xMajor ? box.left : box.top, xMajor ? box.right : box.bottom,
                                   first, last);
        if (first >= last)
            return;
        // Allowed minor move counts [mLo, mHi); m(k) never decreases, so the
        // steps that keep within them form one run, found by bisection.
        std::int64_t mLo = std::numeric_limits<std::int64_t>::min();
        std::int64_t mHi = std::numeric_limits<std::int64_t>::max();
        line_walk_detail::ClipAxis(minor0, minorSign, xMajor ? box.top : box.left, xMajor ? box.bottom : box.right,
                                   mLo, mHi);
        // The first k in [first, last] where pred turns true (last if never).
        auto firstWith = [&](auto pred) {
            std::int64_t lo = first, hi = last;
            while (lo < hi) {
                const std::int64_t mid = lo + (hi - lo) / 2;
                if (pred(mid))
                    hi = mid;
                else
                    lo = mid + 1;
            }
            return lo;
        };
        const std::int64_t begin = firstWith([&](std::int64_t k) { return minorMoves(k) >= mLo; });
        const std::int64_t end = firstWith([&](std::int64_t k) { return minorMoves(k) >= mHi; });
        first = begin;
        last = end;
        if (first >= last)
            return;
    }

    std::int64_t px = x0;
    std::int64_t py = y0;
    std::int64_t err = xMajor ? h : -h;
    if (first > 0) {
        const std::int64_t m = minorMoves(first);
        px += xMajor ? sx * first : sx * m;
        py += xMajor ? sy * m : sy * first;
        const auto spare = static_cast<std::int64_t>(Wide(h) - Wide(first) * dMinor + Wide(m) * dMajor);
        err = xMajor ? spare : -spare;
    }
    for (std::int64_t k = first; k < last; ++k) {
        plot(px, py);
        const std::int64_t e = err;
        if (e > -dx) {
            err -= dy;
            px += sx;
        }
        if (e < dy) {
            err += dx;
            py += sy;
        }
    }
}

} // namespace gyr
