// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the command line said, each value checked on its own, before the
// defaults and the sample fill the rest and the options are checked against
// one another (ResolveOptions.h).

#include "cli/Options.h"
#include "render/FigureSettings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace gyr::cli {

struct Given {
    // The settings given, in the places of kSettingFields.
    std::array<std::optional<std::int32_t>, kSettingFields.size()> settings;
    std::optional<std::int32_t> background, sample, bmpDepth, frames, fps, holdCs, holdStartCs, durationCs, penWidth,
        threads;
    std::optional<std::uint64_t> maxBytes;
    std::optional<Compression> compression;
    std::optional<Pace> pace;
    std::optional<LoopOrder> order;
    std::optional<PictureSize> size;
    std::optional<PictureFormat> format;
    std::optional<std::string> output, outDir;
    std::optional<SeriesKind> series;
    std::optional<AnimationKind> animate;
    std::optional<std::pair<double, double>> paper;  // mm across and down
    std::optional<double> margin;                    // mm
    bool plot = false, plotLegend = false, singlePen = false;
    bool showGears = false;
    bool printName = false;
    bool info = false;
    bool quiet = false;

    bool gave(std::size_t setting) const { return settings[setting].has_value(); }
};

} // namespace gyr::cli
