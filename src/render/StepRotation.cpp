/*
 * Rotates by whole multiples of one step angle from tables built once: fine entries for j × step
 * with j below kFine, and coarse entries for k × kFine × step with k below kCoarse. blockStart
 * finds a block's starting turn by taking the start of its run of kCoarse blocks and turning it by
 * that block's coarse entry. The caller's RunCache holds the last run's start, so blocks asked
 * within one run compute sincosl only once.
 */
#include "render/StepRotation.h"

#include <cmath>

namespace gyr {

namespace {

UnitVector DirectTurn(long double angle)
{
    long double s = 0, c = 0;
    ::sincosl(angle, &s, &c);
    return {static_cast<double>(c), static_cast<double>(s)};
}

} // namespace

StepRotation::StepRotation(long double step)
    : step_(step), fineCos_(kFine), fineSin_(kFine), coarseCos_(kCoarse), coarseSin_(kCoarse)
{
    for (std::int64_t j = 0; j < kFine; ++j) {
        const UnitVector v = DirectTurn(static_cast<long double>(j) * step_);
        fineCos_[static_cast<std::size_t>(j)] = v.c;
        fineSin_[static_cast<std::size_t>(j)] = v.s;
    }
    for (std::int64_t k = 0; k < kCoarse; ++k) {
        const UnitVector v = DirectTurn(static_cast<long double>(k * kFine) * step_);
        coarseCos_[static_cast<std::size_t>(k)] = v.c;
        coarseSin_[static_cast<std::size_t>(k)] = v.s;
    }
}

UnitVector StepRotation::blockStart(std::int64_t block, RunCache& cache) const
{
    const std::int64_t run = block / kCoarse;
    // The run's start is recomputed directly only when the block leaves the cached run.
    if (run != cache.run) {
        cache.run = run;
        cache.start = DirectTurn(static_cast<long double>(run * kCoarse * kFine) * step_);
    }
    // The block is run × kCoarse + k.
    const auto k = static_cast<std::size_t>(block % kCoarse);
    return Turn(cache.start, {coarseCos_[k], coarseSin_[k]});
}

} // namespace gyr
