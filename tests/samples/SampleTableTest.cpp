// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/CycleCount.h"
#include "samples/SampleTable.h"

#include <gtest/gtest.h>

namespace gyr {
namespace {

// Each row's three gear values go through CycleCountOf, and published lists the 31 expected counts
// in row order, so reordering the table breaks this test.
TEST(SampleTable, EveryRowGivesItsPublishedCycleCount)
{
    // The cycle count each sample shows once loaded, as published with the
    // sample list; the table itself stores only the nine settings.
    const std::array<std::int32_t, kSampleCount> published = {
        15, 65, 37, 39, 5, 83, 69, 85, 69, 37, 114, 27, 44, 15, 37, 43,
        33, 37, 21, 12, 3, 9, 37, 37, 25, 13, 25, 10, 10, 10, 5};
    for (int n = 0; n < kSampleCount; ++n) {
        const SampleRow& r = SampleTable()[static_cast<std::size_t>(n)];
        EXPECT_EQ(CycleCountOf(r.g1, r.g2, r.g3), published[static_cast<std::size_t>(n)]) << "sample " << n;
    }
}

// Checks each setting against the range of its control: gears 10 to 144, hole 0 to 10, colour
// position 0 to 19, colour angle index 0 to 5.
TEST(SampleTable, EveryValueLiesWithinItsControlsRange)
{
    for (const SampleRow& r : SampleTable()) {
        for (const std::int32_t g : {r.g1, r.g2, r.g3}) {
            EXPECT_GE(g, 10);
            EXPECT_LE(g, 144);
        }
        EXPECT_GE(r.hole, 0);
        EXPECT_LE(r.hole, 10);
        EXPECT_GE(r.colourPosition, 0);
        EXPECT_LE(r.colourPosition, 19);
        EXPECT_GE(r.colourAngleIndex, 0);
        EXPECT_LE(r.colourAngleIndex, 5);
        // Both placements and the rotation are two-way choices stored as 0 or 1.
        for (const std::int32_t index : {r.g2Placement, r.g3Placement, r.g3Rotation})
            EXPECT_TRUE(index == 0 || index == 1);
    }
}

TEST(SampleTable, NumbersWithoutARowSelectNothing)
{
    // Rows are numbered 0 to 30, so -1 and 31 sit just outside them, and the int32 extremes must
    // give no row either.
    for (const std::int32_t n : {-1, 31, 1000, INT32_MIN, INT32_MAX})
        EXPECT_FALSE(SampleOf(n).has_value()) << n;
    // Spot values from the first and last rows catch a table shifted by one.
    const auto first = SampleOf(0);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->g1, 126);
    EXPECT_EQ(first->colourAngleIndex, 4);
    EXPECT_EQ(first->g2Placement, 1);
    const auto last = SampleOf(30);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->g3, 60);
}

} // namespace
} // namespace gyr
