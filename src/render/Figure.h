// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The derived quantities of one figure: everything the tracing loop needs,
// computed from the settings and the surface size exactly as the drawing
// reads and rounds them.

#include "render/ExtendedMath.h"

#include <cstdint>

namespace gyr {

// Lengths are in pixels. The pen of step i stands at
//   (c, c) + A1·e(t) + A2·e(a2) + r3·p·e(a3),   e(a) = (cos a, sin a),
// with t = i degrees / slow, a2 = s2·t·g1/g2 and a3 = k3·a2·g2/g3.
struct Figure {
    std::int32_t width = 0, height = 0;  // of the surface
    std::int32_t bgIndex = 0;            // background: 0 black, 1 white
    // Settings as read when the drawing began (FigureSettings' fields of
    // the same names).
    std::int32_t slow = 1, g1 = 0, g2 = 0, g3 = 0, cycleCount = 0;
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
    std::int32_t hole = 0, holeMax = 0, colourAngle = 1;  // as read, like the others
    std::int32_t N = -1;      // last step: cycleCount · slow · 360; no point when negative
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

// The three angles of step i as the exact step stores them: t of G2's
// centre about G1, a2 of G3's centre about G2, a3 of the pen about G3's
// centre.
struct StepAngles {
    double t = 0, a2 = 0, a3 = 0;
};
StepAngles ExactAngles(const Figure& fig, std::int64_t i);

// The same one from another: t of step i, a2 from t, a3 from a2.
inline double StoredT(const Figure& fig, std::int64_t i)
{
    return static_cast<double>(CheckedDivide(static_cast<long double>(i) * kDegree, fig.slow));
}
inline double StoredA2(const Figure& fig, double t)
{
    return static_cast<double>(CheckedDivide(static_cast<long double>(fig.s2) * t * fig.g1, fig.g2));
}
inline double StoredA3(const Figure& fig, double a2)
{
    return static_cast<double>(CheckedDivide(static_cast<long double>(fig.k3) * a2 * fig.g2, fig.g3));
}

// The real coordinates of step i before rounding (x, y as stored doubles).
struct RealPoint {
    double x = 0, y = 0;
};
RealPoint ExactRealPoint(const Figure& fig, std::int64_t i);

} // namespace gyr
