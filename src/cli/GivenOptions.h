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
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace gyr::cli {

struct Given {
    // The settings given, in the places of kSettingFields.
    std::array<std::optional<std::int32_t>, kSettingFields.size()> settings;
    std::optional<std::int32_t> background, sample, bmpDepth, frames, fps, holdCs, holdStartCs, durationCs, penWidth,
        threads, jobs;
    std::optional<std::uint64_t> maxBytes;
    std::optional<Compression> compression;
    std::optional<Pace> pace;
    std::optional<LoopOrder> order;
    std::optional<PictureSize> size;
    std::optional<PictureFormat> format;
    std::optional<std::string> output, outDir, batch;
    std::optional<SeriesKind> series;
    std::optional<AnimationKind> animate;
    std::optional<std::pair<double, double>> paper;  // mm across and down
    std::optional<double> margin;                    // mm
    bool plot = false, plotLegend = false, singlePen = false;
    bool showGears = false;
    bool printName = false;
    bool info = false;
    bool quiet = false;
    bool listSamples = false;
    // The options whose values a settings file (--settings, --from) gave
    // and no later option replaced. Such values fill the picture as
    // options do, but break none of the rules about options given
    // together: a file holds every setting of its picture.
    std::set<std::string, std::less<>> fromFile;
    // Every option named on the command line, by its long name, in order.
    std::vector<std::string_view> named;

    // Whether the option was given on the command line itself.
    bool onLine(std::string_view option) const { return !fromFile.contains(option); }
    // Whether the setting was given on the command line itself.
    bool gave(std::size_t setting) const;
};

} // namespace gyr::cli
