// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/AnimationWriter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace gyr {

std::int64_t InUnits(AnimationTime time, std::int64_t unitsPerSecond)
{
    if (time.denominator <= 0 || time.numerator < 0)
        throw std::invalid_argument("an animation time is a fraction of a positive denominator");
    // Rounds to nearest by adding half a denominator before dividing: 1/3 s at 100 units is (200 +
    // 3) / 6 = 33, and 1/200 s is (200 + 200) / 400 = 1, a half rounded up.
    return (2 * time.numerator * unitsPerSecond + time.denominator) / (2 * time.denominator);
}

namespace {

// Compares row y of both buffers as raw bytes, taking each row as width packed 32-bit pixels.
bool RowsEqual(const PixelBuffer& a, const PixelBuffer& b, int y)
{
    const auto width = static_cast<std::size_t>(a.width());
    return std::memcmp(a.data() + width * static_cast<std::size_t>(y), b.data() + width * static_cast<std::size_t>(y),
                       width * sizeof(std::uint32_t)) == 0;
}

} // namespace

PixelRect ChangedRect(const PixelBuffer& before, const PixelBuffer& after)
{
    if (before.width() != after.width() || before.height() != after.height())
        throw std::invalid_argument("the frames of an animation have one size");
    int top = 0;
    // Rows equal from the top are skipped; when every row is equal, a default PixelRect is
    // returned.
    while (top < after.height() && RowsEqual(before, after, top))
        ++top;
    if (top == after.height())
        return {};
    int bottom = after.height();
    // No lower bound is needed: row top differs, so the scan up from the bottom stops at or below
    // it.
    while (RowsEqual(before, after, bottom - 1))
        --bottom;
    int left = after.width();
    int right = 0;
    const auto width = static_cast<std::size_t>(after.width());
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* a = before.data() + width * static_cast<std::size_t>(y);
        const std::uint32_t* b = after.data() + width * static_cast<std::size_t>(y);
        int x = 0;
        // Each row is scanned only up to the current left and down to the current right, since
        // pixels inside the span found so far cannot widen it.
        while (x < left && a[x] == b[x])
            ++x;
        left = std::min(left, x);
        int end = after.width();
        while (end > right && a[end - 1] == b[end - 1])
            --end;
        right = std::max(right, end);
    }
    // Right and bottom are exclusive: a single changed pixel at (5, 2) gives {5, 2, 6, 3}.
    return {left, top, right, bottom};
}

} // namespace gyr
