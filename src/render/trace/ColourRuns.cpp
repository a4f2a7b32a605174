// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/trace/ColourRuns.h"

#include "render/trace/StepColours.h"
#include "system/Int32.h"

namespace gyr {

namespace {

// Periods beyond this (slow factors far past the controls' range) are left
// to StepColours.
constexpr std::int64_t kLongestPeriod = 1 << 16;

} // namespace

ColourRuns::ColourRuns(const Figure& fig, std::int32_t colourPosition, std::int64_t runLength)
{
    if (!StepColours::Counting(fig, colourPosition))
        return;
    const std::int64_t bandSteps = static_cast<std::int64_t>(fig.colourAngle) * fig.slow;
    const std::int64_t period = 20 * bandSteps;
    if (period > kLongestPeriod)
        return;
    start_ = MulWrap(colourPosition, fig.colourAngle);
    period_ = period;
    const auto& palette = WheelPalette();
    table_.resize(static_cast<std::size_t>(period + runLength));
    for (std::size_t v = 0; v < table_.size(); ++v)
        table_[v] = palette[static_cast<std::size_t>(static_cast<std::int64_t>(v) / bandSteps % 20)];
}

} // namespace gyr
