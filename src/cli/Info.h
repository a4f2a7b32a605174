// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What one drawing did, as a JSON object for --info.

#include "cli/Formats.h"
#include "cli/TraceBounds.h"
#include "output/PictureSize.h"
#include "plot/PlotDrawing.h"
#include "render/FastTracer.h"
#include "render/FigureSettings.h"

#include <optional>
#include <string>

namespace gyr::cli {

// What a plotter drawing asks of the plotter.
struct PlotSummary {
    PlotPaper paper;
    std::size_t pens = 0;
    PlotTravel travel;
};

struct PictureInfo {
    const FigureSettings& figure;
    std::string settings;              // the picture's settings text (SettingsJson.h)
    PictureFormat format = PictureFormat::Bmp;
    std::string name;                  // the window's name for the picture
    std::optional<std::string> file{}; // where it was written, if anywhere
    FastTraceStats stats{};
    PointBox box{};
    double seconds = 0;
    std::optional<PlotSummary> plot{};  // a plotter drawing's paper and pen
};

// One JSON object on one line, without a line end.
std::string InfoJson(const PictureInfo& info);

} // namespace gyr::cli
