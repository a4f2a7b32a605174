// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of the window's series: every colour position 0..19, or
// every pen hole 0..hole max, each with its settings.

#include "cli/Options.h"

#include <cstdint>
#include <vector>

namespace gyr::cli {

struct SeriesPicture {
    std::int32_t index;  // the colour position or pen hole
    FigureSettings figure;
};

std::vector<SeriesPicture> SeriesPicturesOf(const FigureSettings& figure, SeriesKind kind);

} // namespace gyr::cli
