#pragma once
// The fast way to the points of a figure: its three angles turned by table
// rotations in double precision, with a proven bound on how far the result
// can lie from the exact extended-precision point. Where a coordinate comes
// within that bound of a rounding half, the caller recomputes the step
// exactly; everywhere else the rounded coordinates are the exact ones.

#include "render/Figure.h"
#include "render/trace/StepRotation.h"

#include <array>
#include <cstdint>

namespace gyr {

class FastTracePlan {
public:
    FastTracePlan() = default;  // usable for nothing
    explicit FastTracePlan(const Figure& fig);

    // False when the figure lies outside what the fast way handles (values
    // typed far outside the controls' ranges): then every step is exact.
    bool usable() const noexcept { return usable_; }

    // Bound on |fast − exact| of the unrounded x and y of any step up to
    // `step`; the derivation is beside its definition.
    double errorBound(std::int64_t step) const noexcept;
    // Distance from a rounding half below which a step is recomputed
    // exactly: twice the bound, plus a little for the comparison itself.
    double margin(std::int64_t step) const noexcept;

    // Bound on how far either coordinate moves in one step, in pixels.
    double stepLength() const noexcept { return stepLength_; }

    // The unrounded point of step i the fast way, one step at a time (the
    // block evaluator computes the very same values).
    RealPoint estimate(std::int64_t i) const;

    const StepRotation& rotation(int k) const { return rotations_[static_cast<std::size_t>(k)]; }
    double c() const noexcept { return c_; }
    double A1() const noexcept { return A1_; }
    double A2() const noexcept { return A2_; }
    double r3p() const noexcept { return r3p_; }

private:
    bool usable_ = false;
    std::array<StepRotation, 3> rotations_;  // t, a2, a3
    double c_ = 0, A1_ = 0, A2_ = 0, r3p_ = 0;
    double boundAtZero_ = 0, boundPerStep_ = 0;
    double stepLength_ = 0;
};

// Evaluates blocks of steps the fast way; one per thread.
class FastBlockEvaluator {
public:
    static constexpr std::int64_t kBlock = StepRotation::kFine;

    explicit FastBlockEvaluator(const FastTracePlan& plan);

    // Steps block * kBlock + j for j in [jBegin, jEnd): the rounded
    // coordinates, and whether one of them lies within margin of a half
    // (then the step is to be computed exactly). Returns how many do.
    int evaluate(std::int64_t block, int jBegin, int jEnd, double margin);
    std::int32_t* x() noexcept { return x_.data(); }
    std::int32_t* y() noexcept { return y_.data(); }
    const std::int32_t* nearHalf() const noexcept { return near_.data(); }

    // After evaluate: which steps need a look (kLook) and which lie near a
    // half (kNearHalf). The first step, steps near a half or right after
    // one, and steps whose point differs from the step before need a look;
    // a step that needs none has the exact point of the step before it.
    static constexpr std::uint8_t kLook = 1;
    static constexpr std::uint8_t kNearHalf = 2;
    void markLooks(int jBegin, int jEnd);
    const std::uint8_t* look() const noexcept { return look_.data(); }

private:
    const FastTracePlan& plan_;
    std::array<StepRotation::RunCache, 3> runs_;
    alignas(64) std::array<std::int32_t, kBlock> x_{};
    alignas(64) std::array<std::int32_t, kBlock> y_{};
    alignas(64) std::array<std::int32_t, kBlock> near_{};
    alignas(64) std::array<std::uint8_t, kBlock> look_{};
};

} // namespace gyr
