// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours of runs of consecutive steps, read straight from a table.
// When the colours count on plainly (StepColours::Counting), the colour of
// step i repeats with period 20 * colourAngle * slow in colourPosition *
// colourAngle + i; a table of one period and a run's length more gives the
// colours of any run as a slice. Built once per figure and shared by the
// threads that draw it.

#include "render/Figure.h"
#include "surface/Surface.h"

#include <cstdint>
#include <vector>

namespace gyr {

class ColourRuns {
public:
    // Runs of up to runLength steps; no table when the colours do not count
    // on plainly or the period is longer than is worth a table.
    ColourRuns(const Figure& fig, std::int32_t colourPosition, std::int64_t runLength);

    bool available() const noexcept { return !table_.empty(); }
    // The colours of steps first, first + 1, … (runLength of them).
    const Colour* from(std::int64_t first) const noexcept
    {
        return table_.data() + (start_ + first) % period_;
    }

private:
    std::int64_t start_ = 0;
    std::int64_t period_ = 1;
    std::vector<Colour> table_;
};

} // namespace gyr
