// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plotter drawing as SVG in millimetres on its paper: no background, one
// Inkscape layer per pen ("1 red", "2 orange" …, in the order the pens are
// needed), each layer's polylines in drawing order as subpaths of few path
// elements, their points the traced ones under one transform onto the
// paper; the legend's text, when drawn, in a layer of its own.

#include "output/ByteSink.h"
#include "plot/PlotDrawing.h"

#include <string>

namespace gyr {

// The nominal width of the pen's line, in mm.
inline constexpr double kPlotPenWidthMm = 0.3;

void WritePlotSvg(ByteSink& out, const PlotDrawing& drawing, const std::string& title);

// A number as SVG and HPGL readers take it: the shortest text that reads
// back as the same double.
std::string NumberText(double v);

} // namespace gyr
