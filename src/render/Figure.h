// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The derived quantities of one figure: everything the tracing loop needs,
// computed from the settings and the surface size exactly as the drawing
// reads and rounds them.

#include "render/ExtendedMath.h"
#include "render/FigureControls.h"

#include <cstdint>

namespace gyr {

struct Figure {
    std::int32_t width = 0, height = 0, bgIndex = 0;
    std::int32_t slow = 1, g1 = 0, g2 = 0, g3 = 0, cycle = 0;
    std::int32_t margin = 0, c = 0, f = 0;
    std::int32_t s2 = -1, s3 = -1, srot = -1, k3 = -1;
    double R = 0, r1 = 0, r2 = 0, r3 = 0, A1 = 0, A2 = 0, p = 0;
    std::int32_t hole = 0, holeMax = 0, angle = 1;
    std::int32_t N = -1;  // last step; no point when negative
};

// One traced point in pixels.
struct TracePoint {
    std::int32_t x = 0, y = 0;
    bool operator==(const TracePoint&) const = default;
};

// The extent f in teeth: the pen's farthest reach.
std::int32_t ExtentOf(std::int32_t g1, std::int32_t g2, std::int32_t g3, std::int32_t g2Placement,
                      std::int32_t g3Placement);

// The colour band of step i with colour position cp.
std::int32_t BandOf(const Figure& fig, std::int32_t cp, std::int64_t i);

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
