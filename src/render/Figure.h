// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The derived quantities of one figure: everything the tracing loop needs,
// computed from the settings and the surface size exactly as the drawing
// reads and rounds them.

#include <cstdint>

namespace gyr {

// Lengths are in pixels. The pen of step i stands at
//   (c, c) + A1·e(t) + A2·e(a2) + r3·p·e(a3),   e(a) = (cos a, sin a),
// with t = i degrees / slow, a2 = s2·t·g1/g2 and a3 = k3·a2·g2/g3.
struct Figure {
    std::int32_t width = 0, height = 0;  // of the surface
    std::int32_t bgIndex = 0;            // background: 0 black, 1 white
    // Settings as read when the drawing began (FigureSettings' fields of
    // the same names; cycle is the cycle count, angle the colour angle).
    std::int32_t slow = 1, g1 = 0, g2 = 0, g3 = 0, cycle = 0;
    std::int32_t margin = 0;  // between the figure and the picture's edge: height / 21, rounded
    std::int32_t c = 0;       // the figure's centre, on both axes: height div 2
    std::int32_t f = 0;       // extent: the pen's farthest reach in teeth (ExtentOf)
    std::int32_t s2 = -1;     // G2 rolls inside G1 (-1) or outside (+1)
    std::int32_t s3 = -1;     // G3 rolls inside G2 (-1) or outside (+1)
    std::int32_t srot = -1;   // G3 turns anti-clock (-1) or clock (+1)
    std::int32_t k3 = -1;     // -s3·srot: the sign of G3's turn against G2's
    double R = 0;             // the radius the extent fills: c - margin
    double r1 = 0, r2 = 0, r3 = 0;  // radii of G1, G2, G3: teeth · R / f
    double A1 = 0;            // first arm, G1's centre to G2's: s2·r2 + r1
    double A2 = 0;            // second arm, G2's centre to G3's: s3·r3 + r2
    double p = 0;             // the pen's distance from G3's centre in G3 radii: hole / holeMax
    std::int32_t hole = 0, holeMax = 0, angle = 1;  // pen hole, hole max, colour angle as read
    std::int32_t N = -1;      // last step: cycle · slow · 360; no point when negative
};

// One traced point in pixels.
struct TracePoint {
    std::int32_t x = 0, y = 0;
    bool operator==(const TracePoint&) const = default;
};

// The extent f in teeth: the pen's farthest reach.
std::int32_t ExtentOf(std::int32_t g1, std::int32_t g2, std::int32_t g3, std::int32_t g2Placement,
                      std::int32_t g3Placement);

// The colour band of step i.
std::int32_t BandOf(const Figure& fig, std::int32_t colourPosition, std::int64_t i);

// The point of step i in the exact extended-precision arithmetic.
TracePoint ExactPoint(const Figure& fig, std::int64_t i);

// The real coordinates of step i before rounding (x, y as stored doubles).
struct RealPoint {
    double x = 0, y = 0;
};
RealPoint ExactRealPoint(const Figure& fig, std::int64_t i);

} // namespace gyr
