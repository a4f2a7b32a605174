// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The order in which a pen draws a set of polylines, each of which it may
// draw either way: from where the pen stands, always the nearest end of a
// polyline not yet drawn (the greedy nearest neighbour). The ends are kept
// in a grid of buckets, searched ring by ring outwards from the pen, and
// the grid is made coarser as polylines are used up, so a drawing of
// millions of polylines is ordered in about linear time.

#include <cstdint>
#include <span>
#include <vector>

namespace gyr {

struct PlanePoint {
    double x = 0, y = 0;
};

struct PolylineEnds {
    PlanePoint start, end;
};

struct OrderedPolyline {
    std::uint32_t index = 0;  // into the polylines given
    bool reversed = false;    // drawn from its end to its start
};

// Every polyline once, in drawing order, starting from `from`.
std::vector<OrderedPolyline> NearestNeighbourOrder(std::span<const PolylineEnds> polylines, PlanePoint from);

double Distance(PlanePoint a, PlanePoint b);

} // namespace gyr
