// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cosine and sine of an angle that grows by the same amount every step,
// i * step, without a trigonometric call per step.
//
// The steps are grouped in blocks of kFine. Within a block the value at
// offset j is the block's start turned by j * step, a complex product with a
// table entry. The start of block b is itself the start of its run of
// kCoarse blocks turned by (b mod kCoarse) * kFine * step, again from a
// table; only the start of each run (every kFine * kCoarse steps) comes from
// a direct extended-precision sine and cosine. Nothing accumulates from step
// to step, so the error of every value is the same few roundings (see
// FastTracePlan for the bound). The tables hold only the entries that steps
// up to the last one use.

#include <cstdint>
#include <vector>

namespace gyr {

struct UnitVector {
    double c = 1, s = 0;  // cos, sin
};

// cos and sin of a + b from those of a and b, rounded in double.
inline UnitVector Turn(UnitVector a, UnitVector b)
{
    return {a.c * b.c - a.s * b.s, a.s * b.c + a.c * b.s};
}

class StepRotation {
public:
    static constexpr std::int64_t kFine = 512;
    static constexpr std::int64_t kCoarse = 512;

    StepRotation() = default;
    // step: radians per step, in extended precision; steps 0 … lastStep.
    StepRotation(long double step, std::int64_t lastStep);

    // The value at the first step of block b (step b * kFine). run caches the
    // direct value of the block's run between calls.
    struct RunCache {
        std::int64_t run = -1;
        UnitVector start;
    };
    UnitVector blockStart(std::int64_t block, RunCache& cache) const;

    // The turn by j * step, j < kFine.
    const double* fineCos() const noexcept { return fineCos_.data(); }
    const double* fineSin() const noexcept { return fineSin_.data(); }

private:
    long double step_ = 0;
    std::vector<double> fineCos_, fineSin_;
    std::vector<double> coarseCos_, coarseSin_;
};

} // namespace gyr
