// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/trace/StepRotation.h"

#include <algorithm>
#include <cmath>

namespace gyr {

namespace {

struct ExtendedTurn {
    long double c = 1, s = 0;
};

ExtendedTurn DirectTurn(long double angle)
{
    ExtendedTurn t;
    ::sincosl(angle, &t.s, &t.c);
    return t;
}

// cos and sin of k * angle for k < count into c and s. Each run of
// kRestart entries starts from a direct extended value and turns on by
// extended products, which keeps every entry within a few extended
// roundings of the direct value (see FastTracePlan for the bound).
void FillTurns(long double angle, std::size_t count, std::vector<double>& c, std::vector<double>& s)
{
    constexpr std::size_t kRestart = 32;
    c.resize(count);
    s.resize(count);
    const ExtendedTurn step = DirectTurn(angle);
    ExtendedTurn t;
    for (std::size_t k = 0; k < count; ++k) {
        if (k % kRestart == 0) {
            t = DirectTurn(static_cast<long double>(k) * angle);
        } else {
            t = {t.c * step.c - t.s * step.s, t.s * step.c + t.c * step.s};
        }
        c[k] = static_cast<double>(t.c);
        s[k] = static_cast<double>(t.s);
    }
}

} // namespace

StepRotation::StepRotation(long double step, std::int64_t lastStep) : step_(step)
{
    const std::int64_t steps = std::max<std::int64_t>(lastStep, 0) + 1;
    FillTurns(step_, static_cast<std::size_t>(std::min(steps, kFine)), fineCos_, fineSin_);
    const std::int64_t blocks = (steps + kFine - 1) / kFine;
    FillTurns(static_cast<long double>(kFine) * step_, static_cast<std::size_t>(std::min(blocks, kCoarse)),
              coarseCos_, coarseSin_);
}

UnitVector StepRotation::blockStart(std::int64_t block, RunCache& cache) const
{
    const std::int64_t run = block / kCoarse;
    if (run != cache.run) {
        cache.run = run;
        const ExtendedTurn t = DirectTurn(static_cast<long double>(run * kCoarse * kFine) * step_);
        cache.start = {static_cast<double>(t.c), static_cast<double>(t.s)};
    }
    const auto k = static_cast<std::size_t>(block % kCoarse);
    return Turn(cache.start, {coarseCos_[k], coarseSin_[k]});
}

} // namespace gyr
