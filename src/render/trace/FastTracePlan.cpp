// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/trace/FastTracePlan.h"

#include "render/ExtendedMath.h"
#include "render/trace/OffPicture.h"
#include "render/trace/WrappedRounding.h"

#include <algorithm>
#include <cmath>

namespace gyr {

// How far the fast point can lie from the exact one
// ---------------------------------------------------
// Notation: u = 2^-53 (double rounding, relative), v = 2^-64 (extended
// rounding, relative), w = 2^-62 (bound on the error of the extended sine
// and cosine of glibc, which stay below 2^-64 in practice). The "ideal"
// angles are the real numbers
//     T(i) = i * D / slow,   T2(i) = T(i) * s2 * G1 / G2,   T3(i) = T2(i) * k3 * G2 / G3,
// with D the extended constant for pi/180; they grow by W1, W2, W3 radians a
// step. The arms are a1 = |A1|, a2 = |A2|, a3 = |r3 * p|, and
// M = |c| + a1 + a2 + a3 bounds every partial sum of a coordinate.
//
// 1. The exact step stores t, a2, a3 as doubles. t is two extended roundings
//    and one double rounding (half an ulp, at most u|t|) away from T, so
//    |t - T| <= (u + 2v) T. a2 carries t's error times |s2 G1 / G2| plus its
//    own three extended roundings and one double rounding:
//    |a2 - T2| <= 2 (u + 2v) T2; likewise |a3 - T3| <= 3 (u + 2v) T3
//    (second-order terms are covered by taking 4v for 2v below).
// 2. The exact step then rounds: cos/sin at most w off, each product and
//    sum in extended (v), x1, x2, x to double (u). Its x lies within
//    w (a1 + a2 + a3) + 3 (u + 3v) M of the real value of its formula.
// 3. The fast step uses cos and sin of the ideal angles, which differ from
//    those of the stored angles by at most the angle differences of 1.
//    Each cos/sin comes out of two complex products (run start * coarse
//    entry, block start * fine entry). A product of values off by alpha and
//    beta (per component) is off by at most 1.5 (alpha + beta) + 3u after
//    its three roundings. The direct values and table entries are off by
//    lambda = 8v * i * W + w + u: the extended angle k * step is at most 8
//    roundings of v from the ideal one; a table entry between two direct
//    values is turned on from one by at most 31 extended products, which
//    adds less than 31 * (1.5w + 4.5v) < 0.2u; and the rounding to double
//    is at most u/2 for values up to 1. So the result is off by at most
//    1.5 (1.5 (2 lambda) + 3u + lambda) + 3u <= 6 lambda + 8u
//    = 48v * i * W + 6w + 14u.
// 4. The fast step sums the three terms in double: six roundings, each at
//    most u M, plus the rounding of r3 * p (u a3): at most 7u M.
// Altogether, for a step i:
//    E(i) = sum over k of a_k (k (u + 4v) + 48v) W_k * i
//         + (a1 + a2 + a3) (7w + 14u) + 11u M.
// A coordinate whose fast value lies more than E(i) from every half rounds
// to the same integer as the exact one. margin() doubles E and adds a
// little, for the comparison and the bound's own arithmetic.
//
// Large magnitudes
// ----------------
// Every term of E is relative: to the arms, to M and to the angles. Nothing
// in 1 to 4 assumes small coordinates or small angles, so E holds for values
// typed far outside the controls' ranges too (a pen hole of 2^31 - 1 makes
// the pen's arm about 2^33 pixels long). What does depend on the magnitude
// is the arithmetic that rounds and keeps the result:
// 5. The exact step keeps the low 32 bits of the 64-bit integer nearest to
//    x, and fails when there is none. Its x lies within M (1 + 4u) <= M + E
//    of 0, so the plan is usable only when M + E(N) < 2^63: then no exact
//    x reaches 2^63 (a double below 2^63 is an integer at most 2^63 - 1024
//    from 2^52 on), no step can fail, and every fast x lies within 2^64.
// 6. The fast step rounds to the same low 32 bits exactly, wrapping the
//    coordinates first when they may pass 2^50 (WrappedRounding.h).
// 7. With a long arm E can pass a quarter pixel, and then every step comes
//    near a half; on a pixel surface the steps whose segments surely pass
//    the picture by keep their fast points all the same (OffPicture.h).

namespace {

constexpr double kU = 0x1p-53;
constexpr double kV = 0x1p-64;
constexpr double kW = 0x1p-62;
// From this on the exact step may fail on some coordinate (5 above).
constexpr double kLargestCoordinate = 0x1p63;
// Beyond this bound even the boxes of far points cross the picture or the
// 32-bit wrap so often that the fast way saves nothing.
constexpr double kLargestBound = 0x1p28;
// Beyond this margin so many steps come near a half that, where every point
// must be exact, the fast way would save little.
constexpr double kLargestPreciseMargin = 1e-3;

struct Angles {
    UnitVector t, a2, a3;
};

// The unrounded point from the three unit vectors, in the order of the
// exact formula.
inline void Combine(const FastTracePlan& plan, const Angles& a, double& x, double& y)
{
    const double x1 = a.t.c * plan.A1() + plan.c();
    const double y1 = a.t.s * plan.A1() + plan.c();
    const double x2 = a.a2.c * plan.A2() + x1;
    const double y2 = a.a2.s * plan.A2() + y1;
    x = a.a3.c * plan.r3p() + x2;
    y = a.a3.s * plan.r3p() + y2;
}

struct BlockInputs {
    UnitVector start[3];
    const double* fineCos[3];
    const double* fineSin[3];
    double c, A1, A2, r3p;
    double farFromHalf;  // |v - round(v)| below this is safe
    bool wrap;           // coordinates may pass 2^50 (WrappedRounding.h)
    bool keep;           // keep the unrounded estimates
};

// The hot loops are written for the vectoriser, with clones for machines
// with AVX-512, with AVX2 and for the rest.
template <bool Wraps, bool Keep>
inline int EvaluateSteps(const BlockInputs& in, int jBegin, int jEnd, std::int32_t* __restrict outX,
                         std::int32_t* __restrict outY, std::int32_t* __restrict outNear,
                         double* __restrict estimateX, double* __restrict estimateY)
{
    int nearCount = 0;
    const double c0 = in.start[0].c, s0 = in.start[0].s;
    const double c1 = in.start[1].c, s1 = in.start[1].s;
    const double c2 = in.start[2].c, s2 = in.start[2].s;
    const double* __restrict fc0 = in.fineCos[0];
    const double* __restrict fs0 = in.fineSin[0];
    const double* __restrict fc1 = in.fineCos[1];
    const double* __restrict fs1 = in.fineSin[1];
    const double* __restrict fc2 = in.fineCos[2];
    const double* __restrict fs2 = in.fineSin[2];
    const double c = in.c, A1 = in.A1, A2 = in.A2, r3p = in.r3p, safe = in.farFromHalf;
    for (int j = jBegin; j < jEnd; ++j) {
        const double tc = c0 * fc0[j] - s0 * fs0[j];
        const double ts = s0 * fc0[j] + c0 * fs0[j];
        const double bc = c1 * fc1[j] - s1 * fs1[j];
        const double bs = s1 * fc1[j] + c1 * fs1[j];
        const double pc = c2 * fc2[j] - s2 * fs2[j];
        const double ps = s2 * fc2[j] + c2 * fs2[j];
        double x = pc * r3p + (bc * A2 + (tc * A1 + c));
        double y = ps * r3p + (bs * A2 + (ts * A1 + c));
        if constexpr (Wraps) {
            x = Wrap(x);
            y = Wrap(y);
        }
        double fx = 0, fy = 0;
        outX[j] = RoundedLowBits(x, fx);
        outY[j] = RoundedLowBits(y, fy);
        if constexpr (Keep) {
            estimateX[j] = x;
            estimateY[j] = y;
        }
        const int near = (std::fabs(fx) >= safe) | (std::fabs(fy) >= safe);
        outNear[j] = near;
        nearCount += near;
    }
    return nearCount;
}

__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"))) int
EvaluateBlock(const BlockInputs& in, int jBegin, int jEnd, std::int32_t* __restrict outX,
              std::int32_t* __restrict outY, std::int32_t* __restrict outNear, double* __restrict estimateX,
              double* __restrict estimateY)
{
    if (in.keep) {
        if (in.wrap)
            return EvaluateSteps<true, true>(in, jBegin, jEnd, outX, outY, outNear, estimateX, estimateY);
        return EvaluateSteps<false, true>(in, jBegin, jEnd, outX, outY, outNear, estimateX, estimateY);
    }
    if (in.wrap)
        return EvaluateSteps<true, false>(in, jBegin, jEnd, outX, outY, outNear, estimateX, estimateY);
    return EvaluateSteps<false, false>(in, jBegin, jEnd, outX, outY, outNear, estimateX, estimateY);
}

__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"))) void MarkLooks(const std::int32_t* __restrict x, const std::int32_t* __restrict y,
                                  const std::int32_t* __restrict nearHalf, int jBegin, int jEnd,
                                  std::uint8_t* __restrict look)
{
    look[jBegin] = static_cast<std::uint8_t>(FastBlockEvaluator::kLook | (nearHalf[jBegin] << 1));
    for (int j = jBegin + 1; j < jEnd; ++j)
        look[j] = static_cast<std::uint8_t>((x[j] != x[j - 1]) | (y[j] != y[j - 1]) | nearHalf[j - 1] |
                                            (nearHalf[j] * (FastBlockEvaluator::kLook | FastBlockEvaluator::kNearHalf)));
}

} // namespace

FastTracePlan::FastTracePlan(const Figure& fig, double slack)
{
    if (fig.slow == 0 || fig.g2 == 0 || fig.g3 == 0)
        return;
    const long double stepT = kDegree / fig.slow;
    const long double stepA2 = stepT * fig.s2 * fig.g1 / fig.g2;
    const long double stepA3 = stepA2 * fig.k3 * fig.g2 / fig.g3;
    c_ = fig.c;
    A1_ = fig.A1;
    A2_ = fig.A2;
    r3p_ = static_cast<double>(static_cast<long double>(fig.r3) * fig.p);

    const double a[3] = {std::fabs(A1_), std::fabs(A2_), std::fabs(r3p_) * (1 + 2 * kU)};
    const long double steps[3] = {stepT, stepA2, stepA3};
    const double M = std::fabs(c_) + a[0] + a[1] + a[2];
    double perStep = 0;
    for (int k = 0; k < 3; ++k) {
        // |step| rounded up a little so it bounds the ideal rate.
        const double rate = static_cast<double>(std::fabs(steps[k])) * (1 + 4 * kU);
        perStep += a[k] * ((k + 1) * (kU + 4 * kV) + 48 * kV) * rate;
        stepLength_ += a[k] * rate;
    }
    boundPerStep_ = perStep;
    boundAtZero_ = (a[0] + a[1] + a[2]) * (7 * kW + 14 * kU) + 11 * kU * M + std::max(slack, 0.0);
    lastStep_ = fig.N;

    const double last = errorBound(fig.N);
    const bool finite = std::isfinite(M) && std::isfinite(boundPerStep_) && std::isfinite(boundAtZero_);
    if (!finite || !(M + last < kLargestCoordinate) || !(last < kLargestBound))
        return;
    for (int k = 0; k < 3; ++k)
        rotations_[static_cast<std::size_t>(k)] = StepRotation(steps[k], fig.N);
    usable_ = true;
    precise_ = margin(fig.N) <= kLargestPreciseMargin;
    wraps_ = !(M + last < kUnwrappedCoordinate);
}

double FastTracePlan::errorBound(std::int64_t step) const noexcept
{
    return boundAtZero_ + static_cast<double>(step) * boundPerStep_;
}

double FastTracePlan::margin(std::int64_t step) const noexcept { return 2 * errorBound(step) + 0x1p-40; }

RealPoint FastTracePlan::estimate(std::int64_t i) const
{
    std::array<StepRotation::RunCache, 3> runs;
    return estimate(i, runs);
}

RealPoint FastTracePlan::estimate(std::int64_t i, std::array<StepRotation::RunCache, 3>& runs) const
{
    const std::int64_t block = i / StepRotation::kFine;
    const auto j = static_cast<std::size_t>(i % StepRotation::kFine);
    Angles a;
    UnitVector* parts[3] = {&a.t, &a.a2, &a.a3};
    for (int k = 0; k < 3; ++k) {
        const StepRotation& r = rotation(k);
        const UnitVector start = r.blockStart(block, runs[static_cast<std::size_t>(k)]);
        *parts[k] = Turn(start, {r.fineCos()[j], r.fineSin()[j]});
    }
    RealPoint p;
    Combine(*this, a, p.x, p.y);
    return p;
}

FastBlockEvaluator::FastBlockEvaluator(const FastTracePlan& plan, std::optional<ReachBox> reach)
    : plan_(plan), reach_(reach)
{
}

int FastBlockEvaluator::evaluate(std::int64_t block, int jBegin, int jEnd)
{
    const std::int64_t base = block * kBlock;
    // The bound of the step after the last covers every step of the block.
    const double bound = plan_.errorBound(base + jEnd);
    BlockInputs in{};
    for (int k = 0; k < 3; ++k) {
        const StepRotation& r = plan_.rotation(k);
        in.start[k] = r.blockStart(block, runs_[static_cast<std::size_t>(k)]);
        in.fineCos[k] = r.fineCos();
        in.fineSin[k] = r.fineSin();
    }
    in.c = plan_.c();
    in.A1 = plan_.A1();
    in.A2 = plan_.A2();
    in.r3p = plan_.r3p();
    in.farFromHalf = 0.5 - (2 * bound + 0x1p-40);
    in.wrap = plan_.wraps();
    // Where the bound is tight few blocks have a step near a half: their
    // estimates are computed again when they are needed, and the usual
    // block stores none.
    in.keep = reach_ && !plan_.precise();
    int nearCount = EvaluateBlock(in, jBegin, jEnd, x_.data(), y_.data(), near_.data(), estimateX_.data() + 1,
                                  estimateY_.data() + 1);
    sorted_ = nearCount > 0 && reach_;
    if (sorted_) {
        if (!in.keep) {
            in.keep = true;
            EvaluateBlock(in, jBegin, jEnd, x_.data(), y_.data(), near_.data(), estimateX_.data() + 1,
                          estimateY_.data() + 1);
        }
        nearCount = keepPointsOffThePicture(block, jBegin, jEnd, bound);
    }
    lastEvaluated_ = in.keep ? base + jEnd - 1 : -1;
    lastEstimate_ = {estimateX_[static_cast<std::size_t>(jEnd)], estimateY_[static_cast<std::size_t>(jEnd)]};
    return nearCount;
}

// Clears the mark of each step near a half whose two segments surely paint
// nothing (OffPicture.h); returns how many marks remain.
int FastBlockEvaluator::keepPointsOffThePicture(std::int64_t block, int jBegin, int jEnd, double bound)
{
    const std::int64_t base = block * kBlock;
    // The steps either side of the evaluated ones.
    const RealPoint before =
        base + jBegin - 1 == lastEvaluated_ ? lastEstimate_ : plan_.estimate(base + jBegin - 1, asideRuns_);
    estimateX_[static_cast<std::size_t>(jBegin)] = before.x;
    estimateY_[static_cast<std::size_t>(jBegin)] = before.y;
    const bool after = base + jEnd <= plan_.lastStep();
    if (after) {
        const RealPoint next = plan_.estimate(base + jEnd, asideRuns_);
        estimateX_[static_cast<std::size_t>(jEnd + 1)] = next.x;
        estimateY_[static_cast<std::size_t>(jEnd + 1)] = next.y;
    }
    const int lastSegment = after ? jEnd : jEnd - 1;
    const double spread = std::ceil(2 * bound) + 1;  // whole pixels: ReachBox edges stay integers
    const WrappedPoint wrappedBefore{Wrap(before.x), Wrap(before.y)};
    const WrappedPoint wrappedAfter = after ? WrappedPoint{Wrap(estimateX_[static_cast<std::size_t>(jEnd + 1)]),
                                                           Wrap(estimateY_[static_cast<std::size_t>(jEnd + 1)])}
                                            : wrappedBefore;
    if (WhollyBeyondOneEdge(x_.data(), y_.data(), jBegin, jEnd, wrappedBefore, wrappedAfter, *reach_, spread)) {
        std::fill(mayPaint_.begin() + jBegin, mayPaint_.begin() + lastSegment + 1, std::int64_t{0});
    } else {
        MarkMayPaint(estimateX_.data() + 1, estimateY_.data() + 1, jBegin, lastSegment, *reach_, spread,
                     mayPaint_.data());
    }
    // The figure's last point is where the pen ends: always exact.
    if (!after)
        mayPaint_[static_cast<std::size_t>(jEnd)] = 1;
    int nearCount = 0;
    for (int j = jBegin; j < jEnd; ++j) {
        const auto k = static_cast<std::size_t>(j);
        near_[k] &= static_cast<std::int32_t>(mayPaint_[k] | mayPaint_[k + 1]);
        nearCount += near_[k];
    }
    return nearCount;
}

void FastBlockEvaluator::markLooks(int jBegin, int jEnd)
{
    MarkLooks(x_.data(), y_.data(), near_.data(), jBegin, jEnd, look_.data());
}

} // namespace gyr
