// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The smallest box around the points of a figure seen so far.

#include <algorithm>
#include <climits>
#include <cstdint>

namespace gyr {

struct PointBox {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // inclusive
    bool empty() const noexcept { return left > right; }
    bool operator==(const PointBox&) const = default;
    void add(int x, int y)
    {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    void add(const PointBox& other)
    {
        if (other.empty())
            return;
        add(other.left, other.top);
        add(other.right, other.bottom);
    }
    // count points at once, written so that the loop vectorises.
    void add(const std::int32_t* xs, const std::int32_t* ys, int count)
    {
        int l = left, r = right, t = top, b = bottom;
        for (int k = 0; k < count; ++k) {
            l = std::min(l, xs[k]);
            r = std::max(r, xs[k]);
            t = std::min(t, ys[k]);
            b = std::max(b, ys[k]);
        }
        left = l, right = r, top = t, bottom = b;
    }
};

} // namespace gyr
