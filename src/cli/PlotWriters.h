// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws a plotter drawing (--plot) and writes it as SVG or HPGL.

#include "cli/Info.h"
#include "cli/PictureWriters.h"
#include "plot/PlotDrawing.h"

namespace gyr::cli {

// Traces the job's figure as a plotter drawing and writes it into out in
// the job's format, or only measures it when out is null.
PlotSummary WritePlot(const PictureJob& job, const PlotSettings& settings, ByteSink* out);

// The memory a plotter drawing of the figure holds at most, in bytes.
std::uint64_t PlotBytes(const FigureSettings& figure);

} // namespace gyr::cli
