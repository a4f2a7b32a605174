// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "samples/SampleSettings.h"

#include "render/CycleCount.h"

namespace gyr {

FigureSettings SampleSettings(const SampleRow& row)
{
    // Every field of the row, so that a field added to it is not missed
    // here; the hole max and the slow factor keep the window's initial values.
    const auto& [g1, g2, g3, hole, colourPosition, colourAngleIndex, g2Placement, g3Placement, g3Rotation] = row;
    return {.g1 = g1,
            .g2 = g2,
            .g3 = g3,
            .g2Placement = g2Placement,
            .g3Placement = g3Placement,
            .g3Rotation = g3Rotation,
            .hole = hole,
            .colourPosition = colourPosition,
            .colourAngle = kColourAngles.at(static_cast<std::size_t>(colourAngleIndex)),
            .cycleCount = CycleCountOf(g1, g2, g3)};
}

} // namespace gyr
