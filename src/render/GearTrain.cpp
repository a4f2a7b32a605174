// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/GearTrain.h"

#include "render/ExtendedMath.h"

#include <cmath>

namespace gyr {

// Each angle is rounded to double as StoredT, StoredA2 and StoredA3 do, then held in long double
// so cos and sin run in long double. The arms are then summed in the same order as in
// ExactRealPoint, so the pen is that step's point.
GearTrain GearTrainAt(const Figure& fig, std::int64_t i)
{
    // The angles and sums of ExactRealPoint, in the same order.
    const long double t = static_cast<double>(CheckedDivide(static_cast<long double>(i) * kDegree, fig.slow));
    const long double a2 =
        static_cast<double>(CheckedDivide(static_cast<long double>(fig.s2) * t * fig.g1, fig.g2));
    const long double a3 =
        static_cast<double>(CheckedDivide(static_cast<long double>(fig.k3) * a2 * fig.g2, fig.g3));
    const double x1 = static_cast<double>(std::cos(t) * fig.A1 + fig.c);
    const double y1 = static_cast<double>(std::sin(t) * fig.A1 + fig.c);
    const double x2 = static_cast<double>(std::cos(a2) * fig.A2 + x1);
    const double y2 = static_cast<double>(std::sin(a2) * fig.A2 + y1);
    const double x = static_cast<double>(std::cos(a3) * fig.r3 * fig.p + x2);
    const double y = static_cast<double>(std::sin(a3) * fig.r3 * fig.p + y2);

    GearTrain train;
    const auto centre = static_cast<double>(fig.c);
    // G1 is fixed at the figure's centre and never turns.
    train.g1 = {{centre, centre}, fig.r1, 0.0, fig.g1};
    // G2's body turns by t + a2, the first arm's angle plus the second's, so that it meshes with
    // G1.
    train.g2 = {{x1, y1}, fig.r2, static_cast<double>(t + a2), fig.g2};
    // G3's body turns with a3, so its tooth 0 points at the pen.
    train.g3 = {{x2, y2}, fig.r3, static_cast<double>(a3), fig.g3};
    train.pen = {x, y};
    return train;
}

} // namespace gyr
