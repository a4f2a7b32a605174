// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/WheelColor.h"

#include <gtest/gtest.h>

namespace gyr {
namespace {

// The cases pin a period of 20: 0, 20, -20 and -40 share one colour, as do 19 and 39. -1, -21 and
// INT32_MIN have negative C++ remainders by 20 (INT32_MIN leaves -8), so they give black.
TEST(WheelColor, RunsRoundTheWheelAndGivesBlackForNegativeRemainders)
{
    const struct {
        std::int32_t index;
        Colour colour;
    } cases[] = {{0, 0xFF0000},   {1, 0xFF4400},  {10, 0x007788},  {12, 0x0000FF}, {19, 0xFF0044},
                 {20, 0xFF0000},  {39, 0xFF0044}, {-1, 0x000000},  {-20, 0xFF0000}, {-21, 0x000000},
                 {-40, 0xFF0000}, {INT32_MIN, 0x000000}, {INT32_MAX, 0x44BB00}};
    for (const auto& c : cases)
        EXPECT_EQ(WheelColor(c.index), c.colour) << c.index;
}

} // namespace
} // namespace gyr
