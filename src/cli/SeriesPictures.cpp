// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SeriesPictures.h"

#include "output/SeriesNames.h"

namespace gyr::cli {

std::vector<SeriesPicture> SeriesPicturesOf(const FigureSettings& figure, SeriesKind kind)
{
    std::vector<SeriesPicture> pictures;
    const bool colours = kind == SeriesKind::ColourPosition;
    // The last value is inclusive: a hole max of 3 gives four pictures, holes 0 to 3, and a
    // negative hole max gives none.
    const std::int32_t last = colours ? kLastColourPosition : figure.holeMax;
    for (std::int32_t v = 0; v <= last; ++v) {
        // Each picture copies the whole figure and replaces only the one setting that the series
        // varies.
        FigureSettings settings = figure;
        (colours ? settings.colourPosition : settings.hole) = v;
        pictures.push_back({v, settings});
    }
    return pictures;
}

} // namespace gyr::cli
