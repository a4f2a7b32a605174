// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the three gears stand at one step of a figure: the mechanism whose
// pen draws the curve, for pictures that show it at work.
//
// G1 is fixed, centred on the figure's centre. G2 rolls on G1: its centre
// turns with the first arm (angle t), and its body turns as a gear rolling
// without slipping on G1 would (t + a2), so its teeth mesh with G1's. G3's
// centre stands at angle a2 from G2's, and the pen hole sits in G3's body at
// angle a3, so G3's body turns with a3. The pen is the step's exact point
// before rounding (ExactRealPoint).

#include "render/Figure.h"

#include <cstdint>

namespace gyr {

struct GearPlace {
    RealPoint centre;
    double radius = 0;  // of the pitch circle, in pixels
    double turn = 0;    // the body's angle in radians: where its tooth 0 points
    std::int32_t teeth = 0;
};

struct GearTrain {
    GearPlace g1, g2, g3;
    RealPoint pen;  // the pen hole, on G3's body at angle g3.turn
};

// The gears at step i, in the drawing's extended-precision arithmetic; raises
// the platform's errors as ExactPoint does.
GearTrain GearTrainAt(const Figure& fig, std::int64_t i);

} // namespace gyr
