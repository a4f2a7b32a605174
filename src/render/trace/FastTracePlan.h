// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fast way to the points of a figure: its three angles turned by table
// rotations in double precision, with a proven bound on how far the result
// can lie from the exact extended-precision point. Where a coordinate comes
// within that bound of a rounding half, the caller recomputes the step
// exactly; everywhere else the rounded coordinates are the exact ones. On a
// pixel surface a step near a half also keeps its fast point when both of
// its segments surely pass the picture by (FastBlockEvaluator).

#include "render/Figure.h"
#include "render/trace/StepRotation.h"
#include "surface/SegmentReach.h"

#include <array>
#include <cstdint>
#include <optional>

namespace gyr {

class FastTracePlan {
public:
    FastTracePlan() = default;  // usable for nothing
    // slack is added to the proven bound: a larger bound only makes the
    // fast way more careful (tests use it to send most steps the careful
    // way).
    explicit FastTracePlan(const Figure& fig, double slack = 0);

    // False when the figure lies outside what the fast way handles (values
    // typed far outside the controls' ranges): then every step is exact.
    bool usable() const noexcept { return usable_; }
    // Usable, and with a bound so tight that few steps come near a half:
    // worth using where every point must be exact (off pixel surfaces).
    bool precise() const noexcept { return precise_; }
    std::int64_t lastStep() const noexcept { return lastStep_; }
    // Whether coordinates may pass 2^50, so that they are wrapped to
    // 32 bits before they are rounded.
    bool wraps() const noexcept { return wraps_; }

    // Bound on |fast − exact| of the unrounded x and y of any step up to
    // `step`; the derivation is beside its definition.
    double errorBound(std::int64_t step) const noexcept;
    // Distance from a rounding half below which a step is recomputed
    // exactly: twice the bound, plus a little for the comparison itself.
    double margin(std::int64_t step) const noexcept;

    // Bound on how far either coordinate moves in one step, in pixels.
    double stepLength() const noexcept { return stepLength_; }

    // The unrounded point of step i the fast way, one step at a time (the
    // block evaluator computes the very same values); runs caches the
    // direct values of the last runs asked for.
    RealPoint estimate(std::int64_t i) const;
    RealPoint estimate(std::int64_t i, std::array<StepRotation::RunCache, 3>& runs) const;

    const StepRotation& rotation(int k) const { return rotations_[static_cast<std::size_t>(k)]; }
    double c() const noexcept { return c_; }
    double A1() const noexcept { return A1_; }
    double A2() const noexcept { return A2_; }
    double r3p() const noexcept { return r3p_; }

private:
    bool usable_ = false;
    bool precise_ = false;
    bool wraps_ = false;
    std::int64_t lastStep_ = -1;
    std::array<StepRotation, 3> rotations_;  // t, a2, a3
    double c_ = 0, A1_ = 0, A2_ = 0, r3p_ = 0;
    double boundAtZero_ = 0, boundPerStep_ = 0;
    double stepLength_ = 0;
};

// Evaluates blocks of steps the fast way; one per thread.
class FastBlockEvaluator {
public:
    static constexpr std::int64_t kBlock = StepRotation::kFine;

    // reach: for a pixel surface, its PaintReach; then a step near a half
    // whose segments from the step before and to the step after both surely
    // miss it keeps its fast point, which paints what the exact one paints:
    // nothing (OffPicture.h).
    explicit FastBlockEvaluator(const FastTracePlan& plan, std::optional<ReachBox> reach = std::nullopt);

    // Steps block * kBlock + j for j in [jBegin, jEnd): the rounded
    // coordinates (low 32 bits, as the exact step keeps them), and whether
    // each is to be computed exactly: it lies near a rounding half and, on
    // a pixel surface, may take part in painting. Returns how many are.
    int evaluate(std::int64_t block, int jBegin, int jEnd);
    std::int32_t* x() noexcept { return x_.data(); }
    std::int32_t* y() noexcept { return y_.data(); }
    const std::int32_t* nearHalf() const noexcept { return near_.data(); }
    // After evaluate, on a pixel surface: at [j], 0 when the segment into
    // step j surely passes the picture by, whatever its ends come to; or
    // none, when the block was not looked at this way.
    const std::int64_t* mayPaint() const noexcept { return sorted_ ? mayPaint_.data() : nullptr; }

    // After evaluate: which steps need a look (kLook) and which are to be
    // computed exactly (kNearHalf). The first step, those steps and the ones
    // right after them, and steps whose point differs from the step before
    // need a look; a step that needs none has the point of the step before.
    static constexpr std::uint8_t kLook = 1;
    static constexpr std::uint8_t kNearHalf = 2;
    void markLooks(int jBegin, int jEnd);
    const std::uint8_t* look() const noexcept { return look_.data(); }

private:
    int keepPointsOffThePicture(std::int64_t block, int jBegin, int jEnd, double bound);

    const FastTracePlan& plan_;
    std::optional<ReachBox> reach_;
    std::array<StepRotation::RunCache, 3> runs_;
    std::array<StepRotation::RunCache, 3> asideRuns_;  // for the steps either side
    alignas(64) std::array<std::int32_t, kBlock> x_{};
    alignas(64) std::array<std::int32_t, kBlock> y_{};
    alignas(64) std::array<std::int32_t, kBlock> near_{};
    alignas(64) std::array<std::uint8_t, kBlock> look_{};
    // The estimates of steps base + j at [j + 1]: [jBegin] holds the step
    // before the first, [jEnd + 1] the step after the last.
    alignas(64) std::array<double, kBlock + 2> estimateX_{};
    alignas(64) std::array<double, kBlock + 2> estimateY_{};
    // Whether the segment into step base + j may paint, at [j].
    alignas(64) std::array<std::int64_t, kBlock + 1> mayPaint_{};
    bool sorted_ = false;              // mayPaint_ holds this block's segments
    std::int64_t lastEvaluated_ = -1;  // its estimate is kept for the next block
    RealPoint lastEstimate_;           // unrounded, wrapped or not
};

} // namespace gyr
