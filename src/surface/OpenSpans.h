// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts of a row's span that no excluded area covers, so that painting
// around the window's panels fills runs of pixels instead of asking of
// every pixel whether a panel holds it.

#include "surface/PixelBuffer.h"

#include <algorithm>
#include <array>
#include <vector>

namespace gyr {

// Calls fill(from, to) for each run of left <= x < right on row y that no
// excluded area covers, left to right.
template <class Fill>
void ForEachOpenSpan(const std::vector<PixelRect>& excluded, int y, int left, int right, Fill&& fill)
{
    // The covered runs of this row, sorted; a window has a few panels.
    constexpr std::size_t kFew = 16;
    std::array<std::pair<int, int>, kFew> few;
    std::vector<std::pair<int, int>> many;
    std::size_t count = 0;
    for (const PixelRect& r : excluded) {
        if (y < r.top || y >= r.bottom || r.right <= left || r.left >= right || r.left >= r.right)
            continue;
        if (count == kFew)
            many.assign(few.begin(), few.end());
        if (count < kFew)
            few[count] = {r.left, r.right};
        else
            many.emplace_back(r.left, r.right);
        ++count;
    }
    std::pair<int, int>* covered = count <= kFew ? few.data() : many.data();
    std::sort(covered, covered + count);
    int x = left;
    for (std::size_t k = 0; k < count && x < right; ++k) {
        if (covered[k].first > x)
            fill(x, std::min(covered[k].first, right));
        x = std::max(x, covered[k].second);
    }
    if (x < right)
        fill(x, right);
}

} // namespace gyr
