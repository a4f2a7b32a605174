// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/OpenSpans.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace gyr {
namespace {

// The runs handed over cover exactly the pixels no area holds, in order,
// each once, whether the areas overlap, stick out of the span, are empty
// or are more than a window has panels.
TEST(OpenSpans, AreThePixelsNoExcludedAreaHolds)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> at(-10, 70), size(0, 25);
    for (const int areas : {0, 1, 3, 16, 17, 40}) {
        std::vector<PixelRect> excluded;
        for (int k = 0; k < areas; ++k) {
            const int left = at(random), top = at(random);
            excluded.push_back({left, top, left + size(random), top + size(random)});
        }
        for (int y = -2; y < 62; ++y) {
            std::string painted(60, '.');
            int last = -1;
            ForEachOpenSpan(excluded, y, 0, 60, [&](int from, int to) {
                EXPECT_GT(from, last) << "runs in order, apart";
                EXPECT_LT(from, to);
                last = to;
                for (int x = from; x < to; ++x)
                    painted[static_cast<std::size_t>(x)] = painted[static_cast<std::size_t>(x)] == '.' ? '#' : '2';
            });
            std::string expected(60, '#');
            for (int x = 0; x < 60; ++x)
                for (const PixelRect& r : excluded)
                    if (r.contains(x, y))
                        expected[static_cast<std::size_t>(x)] = '.';
            EXPECT_EQ(painted, expected) << areas << " areas, row " << y;
        }
    }
}

} // namespace
} // namespace gyr
