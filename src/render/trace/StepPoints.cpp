// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/trace/StepPoints.h"

namespace gyr {

bool TryExactPoint(const Figure& fig, std::int64_t i, TracePoint& point, StepRun& run) noexcept
{
    try {
        point = ExactPoint(fig, i);
        return true;
    } catch (...) {
        run.failedStep = i;
        run.failure = std::current_exception();
        return false;
    }
}

} // namespace gyr
