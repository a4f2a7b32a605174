// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/PenOrder.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace gyr {
namespace {

// The greedy order found the slow way: every end looked at for every step.
std::vector<OrderedPolyline> EveryEndLookedAt(const std::vector<PolylineEnds>& polylines, PlanePoint at)
{
    std::vector<OrderedPolyline> order;
    std::vector<bool> drawn(polylines.size(), false);
    for (std::size_t n = 0; n < polylines.size(); ++n) {
        // Starting at the largest double lets any finite distance replace it on the first undrawn
        // end. An empty input skips the outer loop and returns an empty order.
        double best = std::numeric_limits<double>::max();
        OrderedPolyline next;
        // Each step scans every undrawn polyline at both of its ends. Because the comparison is
        // strict, a tie keeps the first candidate found: the lower index wins, and the forward end
        // wins over the reversed one. The grid search has to break ties the same way to match this
        // order.
        for (std::uint32_t i = 0; i < polylines.size(); ++i) {
            if (drawn[i])
                continue;
            for (const bool reversed : {false, true}) {
                const double d = Distance(at, reversed ? polylines[i].end : polylines[i].start);
                if (d < best) {
                    best = d;
                    next = {i, reversed};
                }
            }
        }
        // At step n, polylines.size() - n polylines are still undrawn, so the scan above has
        // picked one of them.
        drawn[next.index] = true;
        order.push_back(next);
        // The pen stops at the far end of what it just drew. For a reversed polyline that is its
        // start.
        at = next.reversed ? polylines[next.index].start : polylines[next.index].end;
    }
    return order;
}

// Sums only the pen-up moves: from the pen's position to the first drawn end of each polyline in
// turn. The lengths drawn with the pen down are not counted.
double TravelOf(const std::vector<PolylineEnds>& polylines, const std::vector<OrderedPolyline>& order, PlanePoint at)
{
    double travel = 0;
    for (const OrderedPolyline& o : order) {
        const PolylineEnds& p = polylines[o.index];
        travel += Distance(at, o.reversed ? p.end : p.start);
        at = o.reversed ? p.start : p.end;
    }
    return travel;
}

TEST(PenOrder, TheNearestEndComesNextAndThePolylineIsDrawnFromIt)
{
    // Three strokes on a line: the pen at the left takes the first, then the
    // third backwards (its end lies nearer), then the second.
    const std::vector<PolylineEnds> polylines = {{{10, 0}, {20, 0}}, {{100, 0}, {90, 0}}, {{30, 0}, {25, 0}}};
    // Trace from (0, 0). Polyline 0 starts at distance 10, so it comes first, forward, and the pen
    // stops at 20. The nearest end is now 25 (polyline 2's end, 5 away) rather than 30, so
    // polyline 2 is drawn reversed and the pen stops at 30. Then 90 (polyline 1's end, 60 away)
    // beats 100, so polyline 1 is drawn reversed too.
    const std::vector<OrderedPolyline> order = NearestNeighbourOrder(polylines, {0, 0});
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].index, 0u);
    EXPECT_FALSE(order[0].reversed);
    EXPECT_EQ(order[1].index, 2u);
    EXPECT_TRUE(order[1].reversed);
    EXPECT_EQ(order[2].index, 1u);
    EXPECT_TRUE(order[2].reversed);
}

// Scattered strokes, clustered ones and ones with ends far apart: the grid
// search gives the order that looking at every end gives.
TEST(PenOrder, TheGridFindsTheSameOrderAsLookingAtEveryEnd)
{
    const struct {
        const char* what;
        int count;
        double spread, length;
        int clusters;
    } cases[] = {
        {"short strokes over a page", 2000, 300, 3, 1},
        {"long strokes across a page", 1500, 300, 250, 1},
        {"strokes in a few far clusters", 2000, 5, 2, 7},
        {"a single stroke", 1, 10, 1, 1},
    };
    for (const auto& c : cases) {
        // The generator is reseeded for each case, so every case gets the same numbers whatever
        // order the cases run in.
        std::mt19937 random(42);
        std::uniform_real_distribution<double> unit(0, 1);
        std::vector<PolylineEnds> polylines;
        for (int i = 0; i < c.count; ++i) {
            // Stroke i goes to cluster i % clusters, at steps of 1000 in x and 700 in y. With one
            // cluster, every stroke lies near the origin.
            const double cx = 1000.0 * (i % c.clusters), cy = 700.0 * (i % c.clusters);
            const PlanePoint start{cx + unit(random) * c.spread, cy + unit(random) * c.spread};
            // The end lies up to half the length away from the start on each axis, in either
            // direction.
            polylines.push_back({start, {start.x + (unit(random) - 0.5) * c.length, start.y + (unit(random) - 0.5) * c.length}});
        }
        const PlanePoint from{-50, 400};
        const std::vector<OrderedPolyline> order = NearestNeighbourOrder(polylines, from);
        const std::vector<OrderedPolyline> expected = EveryEndLookedAt(polylines, from);
        ASSERT_EQ(order.size(), expected.size()) << c.what;
        for (std::size_t i = 0; i < order.size(); ++i) {
            ASSERT_EQ(order[i].index, expected[i].index) << c.what << " at " << i;
            ASSERT_EQ(order[i].reversed, expected[i].reversed) << c.what << " at " << i;
        }
        std::vector<OrderedPolyline> asGiven;
        for (std::uint32_t i = 0; i < polylines.size(); ++i)
            asGiven.push_back({i, false});
        // With one stroke, both orders have the same travel, so the strict one-third bound could
        // not hold and is skipped.
        if (c.count > 1) {
            EXPECT_LT(TravelOf(polylines, order, from), TravelOf(polylines, asGiven, from) / 3) << c.what;
        }
    }
}

} // namespace
} // namespace gyr
