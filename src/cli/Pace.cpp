// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Pace.h"

#include <algorithm>
#include <cmath>

namespace gyr::cli {
namespace {

// The share of frame u of the ease-in of growth a.
double Eased(double a, double u) { return a > 0 ? std::expm1(a * u) / std::expm1(a) : u; }

// The growth whose first frame of `frames` shows `first` of the figure:
// the first share falls as a grows, so halving finds it.
double GrowthFor(double first, std::int32_t frames)
{
    const double u = 1.0 / frames;
    if (frames <= 1 || first >= u)
        return 0;
    double low = 0, high = 1;
    while (Eased(high, u) > first && high < 1400)
        high *= 2;
    for (int i = 0; i < 100; ++i) {
        const double middle = (low + high) / 2;
        (Eased(middle, u) > first ? low : high) = middle;
    }
    return high;
}

} // namespace

std::vector<std::int64_t> DrawingFrameMarks(const DrawnPoints& drawn, std::int32_t frames, Pace pace,
                                            std::int64_t cycles)
{
    // Points before the first that can show come with the first frame.
    const std::int64_t before = std::min(drawn.firstInReach, drawn.count + 1) - 1;
    const std::int64_t shown = drawn.count - before;
    std::vector<std::int64_t> marks;
    const double growth =
        pace == Pace::Ease && cycles > frames ? GrowthFor(1.0 / static_cast<double>(cycles), frames) : 0;
    for (std::int32_t k = 1; k < frames; ++k) {
        std::int64_t share = 0;
        if (growth == 0) {
            share = (k * shown + frames - 1) / frames;  // exactly ceil(k S / F)
        } else {
            const double eased = Eased(growth, static_cast<double>(k) / frames);
            share = std::clamp(static_cast<std::int64_t>(std::ceil(eased * static_cast<double>(shown))),
                               std::int64_t{1}, shown);
        }
        marks.push_back(before + std::max<std::int64_t>(share, shown > 0 ? 1 : 0));
    }
    return marks;
}

} // namespace gyr::cli
