// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fast way to the points of a figure, with a proven bound on how far
// its result can lie from the exact extended-precision point. Where a
// coordinate comes within that bound of a rounding half, the caller
// recomputes the step exactly; everywhere else the rounded coordinates are
// the exact ones. On a pixel surface a step near a half also keeps its fast
// point when both of its segments surely pass the picture by
// (FastBlockEvaluator).
//
// Two ways to the angles: the ideal angles i * step turned by table
// rotations (StepRotation), whose bound grows with the angles; or, where
// that bound grows too large (values typed far outside the controls'
// ranges), the stored angles themselves, tracked exactly from step to step
// (TrackedAngles), whose bound does not grow.

#include "render/Figure.h"
#include "render/trace/StepRotation.h"
#include "render/trace/TrackedAngles.h"
#include "surface/SegmentReach.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

namespace gyr {

struct TrackedScratch;

class FastTracePlan {
public:
    FastTracePlan() = default;  // usable for nothing
    // slack is added to the proven bound: a larger bound only makes the
    // fast way more careful (tests use it to send most steps the careful
    // way).
    explicit FastTracePlan(const Figure& fig, double slack = 0);

    // False when the figure lies outside what the fast way handles: then
    // every step is exact.
    bool usable() const noexcept { return usable_; }
    // Usable, and with a bound so tight that few steps come near a half:
    // worth using where every point must be exact (off pixel surfaces).
    bool precise() const noexcept { return precise_; }
    std::int64_t lastStep() const noexcept { return lastStep_; }
    // Whether coordinates may pass 2^50, so that they are wrapped to
    // 32 bits before they are rounded.
    bool wraps() const noexcept { return wraps_; }
    // Whether a coordinate may reach 2^63, where the exact step fails: the
    // steps that may are then always computed exactly, and fail there.
    bool mayFail() const noexcept { return mayFail_; }
    // Whether the stored angles are tracked (TrackedAngles).
    const TrackedAngles* tracked() const noexcept { return tracked_.get(); }
    const Figure& figure() const noexcept { return fig_; }

    // Bound on |fast − exact| of the unrounded x and y of any step up to
    // `step`, whichever way it is evaluated; the derivation is beside its
    // definition.
    double errorBound(std::int64_t step) const noexcept;
    // The bounds of the two ways: the ideal angles (when idealUsable) and
    // the tracked angles (when tracked).
    bool idealUsable() const noexcept { return idealUsable_; }
    double idealBound(std::int64_t step) const noexcept;
    double trackedBound() const noexcept { return trackedBound_; }
    // Distance from a rounding half below which a step is recomputed
    // exactly: twice the bound, plus a little for the comparison itself.
    double margin(std::int64_t step) const noexcept;

    // Bound on how far either coordinate moves in one step, in pixels.
    double stepLength() const noexcept { return stepLength_; }

    // The unrounded point of step i the fast way, one step at a time,
    // within the bound of the block evaluator's value; the cache keeps the
    // direct values of the last runs asked for.
    struct EstimateCache {
        std::array<StepRotation::RunCache, 3> runs;
        TrackedAngles::RunCache tracked;
    };
    RealPoint estimate(std::int64_t i) const;
    RealPoint estimate(std::int64_t i, EstimateCache& cache) const;

    // A drawing that may be called off: the evaluators raise EAbort at
    // their next block once the flag is set.
    void setStopFlag(const std::atomic<bool>* stop) noexcept { stop_ = stop; }
    bool stopRequested() const noexcept { return stop_ && stop_->load(std::memory_order_relaxed); }
    // Raises EAbort when the drawing has been called off.
    void checkStop() const;

    const StepRotation& rotation(int k) const { return rotations_[static_cast<std::size_t>(k)]; }
    double c() const noexcept { return c_; }
    double A1() const noexcept { return A1_; }
    double A2() const noexcept { return A2_; }
    double r3p() const noexcept { return r3p_; }
    // |x| or |y| from this on may reach 2^63 exactly (mayFail).
    double failingCoordinate() const noexcept { return failingCoordinate_; }

private:
    void trackAngles(const Figure& fig, double M, double slack);

    Figure fig_;
    bool usable_ = false;
    bool idealUsable_ = false;
    bool precise_ = false;
    bool wraps_ = false;
    bool mayFail_ = false;
    std::int64_t lastStep_ = -1;
    std::array<StepRotation, 3> rotations_;  // t, a2, a3
    std::shared_ptr<const TrackedAngles> tracked_;
    double c_ = 0, A1_ = 0, A2_ = 0, r3p_ = 0;
    double boundAtZero_ = 0, boundPerStep_ = 0;
    double stepLength_ = 0;
    double failingCoordinate_ = 0;
    double trackedBound_ = 0;
    const std::atomic<bool>* stop_ = nullptr;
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
    ~FastBlockEvaluator();
    FastBlockEvaluator(const FastBlockEvaluator&) = delete;
    FastBlockEvaluator& operator=(const FastBlockEvaluator&) = delete;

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
    int evaluateWay(bool tracked, std::int64_t block, int jBegin, int jEnd);
    int evaluateIdeal(std::int64_t block, int jBegin, int jEnd, bool keep);
    int evaluateTracked(std::int64_t block, int jBegin, int jEnd, bool keep);
    int keepPointsOffThePicture(std::int64_t block, int jBegin, int jEnd, double bound);
    RealPoint estimateAfter(std::int64_t block, int jEnd);

    const FastTracePlan& plan_;
    std::optional<ReachBox> reach_;
    std::array<StepRotation::RunCache, 3> runs_;
    TrackedAngles::RunCache trackedRun_;
    FastTracePlan::EstimateCache aside_;  // for the steps either side
    // The tracked block being evaluated: its epoch (none for a block
    // computed exactly) and the state at its start.
    const TrackedAngles::Epoch* epoch_ = nullptr;
    TrackedAngles::State blockStart_;
    std::unique_ptr<TrackedScratch> scratch_;  // for tracked plans
    alignas(64) std::array<std::int32_t, kBlock> x_{};
    alignas(64) std::array<std::int32_t, kBlock> y_{};
    alignas(64) std::array<std::int32_t, kBlock> near_{};
    // Tracked: ties to settle from the exact angles; steps that may fail,
    // which stay near whatever their segments do.
    alignas(64) std::array<std::int32_t, kBlock> tie_{};
    alignas(64) std::array<std::int32_t, kBlock> must_{};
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
    double lastBound_ = 0;             // the bound of that estimate
};

} // namespace gyr
