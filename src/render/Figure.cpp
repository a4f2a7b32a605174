// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/Figure.h"

#include "render/ExtendedMath.h"
#include "system/Int32.h"

#include <cmath>

namespace gyr {

// The extent starts at g1's teeth. Placement 0 (inside) adds twice the amount by which the inner
// gear's teeth exceed the outer's, and only when they do; placement 1 (outside) adds twice its
// teeth; any other value adds nothing. With the defaults 110, 38, 20 both inside, f stays 110;
// with both outside it is 110 + 76 + 40 = 226.
std::int32_t ExtentOf(std::int32_t g1, std::int32_t g2, std::int32_t g3, std::int32_t g2Placement,
                      std::int32_t g3Placement)
{
    std::int64_t f = g1;
    if (g2Placement == 0) {
        if (g1 < g2)
            f += 2 * (static_cast<std::int64_t>(g2) - g1);
    } else if (g2Placement == 1) {
        f += 2 * static_cast<std::int64_t>(g2);
    }
    if (g3Placement == 0) {
        if (g2 < g3)
            f += 2 * (static_cast<std::int64_t>(g3) - g2);
    } else if (g3Placement == 1) {
        f += 2 * static_cast<std::int64_t>(g3);
    }
    // Each addition is 32-bit in the drawing; the sum keeps its low bits.
    return Wrap32(f);
}

std::int32_t BandOf(const Figure& fig, std::int32_t colourPosition, std::int64_t i)
{
    // The band's count starts colourPosition bands along and advances one per step. For example,
    // position 2, angle 3 and step 10 give 6 + 10 = 16, which is then divided by the colour angle
    // and then by slow.
    const std::int32_t start = AddWrap(MulWrap(colourPosition, fig.colourAngle), Wrap32(i));
    return Div32(Div32(start, fig.colourAngle), fig.slow);
}

StepAngles ExactAngles(const Figure& fig, std::int64_t i)
{
    StepAngles a;
    a.t = StoredT(fig, i);
    // Each angle is computed from the previous one as stored in a double, so t's rounding carries
    // into a2 and a3.
    a.a2 = StoredA2(fig, a.t);
    a.a3 = StoredA3(fig, a.a2);
    return a;
}

RealPoint ExactRealPoint(const Figure& fig, std::int64_t i)
{
    const auto [t, a2, a3] = ExactAngles(fig, i);
    // Each product is taken in long double and each arm's sum is rounded to double before the next
    // arm is added. The centre c serves both axes.
    const double x1 = static_cast<double>(std::cos(static_cast<long double>(t)) * fig.A1 + fig.c);
    const double y1 = static_cast<double>(std::sin(static_cast<long double>(t)) * fig.A1 + fig.c);
    const double x2 = static_cast<double>(std::cos(static_cast<long double>(a2)) * fig.A2 + x1);
    const double y2 = static_cast<double>(std::sin(static_cast<long double>(a2)) * fig.A2 + y1);
    const double x = static_cast<double>(std::cos(static_cast<long double>(a3)) * fig.r3 * fig.p + x2);
    const double y = static_cast<double>(std::sin(static_cast<long double>(a3)) * fig.r3 * fig.p + y2);
    return {x, y};
}

TracePoint ExactPoint(const Figure& fig, std::int64_t i)
{
    const RealPoint p = ExactRealPoint(fig, i);
    // Each coordinate is rounded on its own to a whole pixel.
    return {RoundHalfEven(p.x), RoundHalfEven(p.y)};
}

} // namespace gyr
