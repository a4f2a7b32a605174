// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plotter drawing as HPGL, which plotters and the programs that feed
// them take: IN, then for each pen SP n and its polylines as PU to the
// start and PD through the points, in plotter units of 0.025 mm from the
// paper's lower-left corner (y upwards); SP0 puts the pen away at the end.
// The legend's text, when drawn, is written with pen 1 as labels (LB) of
// the plotter's own font.

#include "output/ByteSink.h"
#include "plot/PlotDrawing.h"

namespace gyr {

// A point on the paper (mm from the top-left corner) in plotter units.
struct PlotterPoint {
    long long x = 0, y = 0;
    bool operator==(const PlotterPoint&) const = default;
};
PlotterPoint PlotterPointOf(const PlotDrawing& drawing, PlanePoint onPaper);

void WriteHpgl(ByteSink& out, const PlotDrawing& drawing);

} // namespace gyr
