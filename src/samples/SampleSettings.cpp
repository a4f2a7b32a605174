// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "samples/SampleSettings.h"

#include "render/CycleCount.h"

namespace gyr {

FigureSettings SampleSettings(const SampleRow& row)
{
    FigureSettings s;
    s.g1 = row.g1;
    s.g2 = row.g2;
    s.g3 = row.g3;
    s.cycle = CycleCountOf(row.g1, row.g2, row.g3);
    s.hole = row.penHole;
    s.cp = row.colourPosition;
    s.angle = kColourAngles.at(static_cast<std::size_t>(row.colourAngleIndex));
    s.g2Place = row.g2Placement;
    s.g3Place = row.g3Placement;
    s.rotation = row.g3Rotation;
    return s;
}

} // namespace gyr
