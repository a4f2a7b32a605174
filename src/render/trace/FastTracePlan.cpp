// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/trace/FastTracePlan.h"

#include "render/ExtendedMath.h"
#include "render/trace/OffPicture.h"
#include "render/trace/WrappedRounding.h"
#include "system/Errors.h"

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
//
// Tracked angles
// --------------
// Where the ideal way's bound is loose, the stored angles themselves are
// tracked (TrackedAngles.h): 1 and 3 above fall away, and every unit vector
// is within TrackedAngles::TurnError() = gamma of the exact cosine and sine
// of the stored angle in each component. So
//    E = (a1 + a2 + a3) (gamma + w) + 12u M,
// the same for every step (2 and 4 above, with u a3 for r3 * p). Such a
// plan may also reach coordinates of 2^63: the steps whose fast x or y lies
// within E + 1 of it, and the steps before them, whose points are where the
// pen stops when the next one fails, are always computed exactly.

// The unit vectors of a block's steps, and the corrections they take.
struct TrackedScratch {
    static constexpr int kSteps = FastBlockEvaluator::kBlock;
    alignas(64) std::array<std::array<std::int32_t, kSteps>, 3> correction;
    alignas(64) std::array<std::array<double, kSteps>, 3> cos, sin;
};

namespace {

constexpr double kU = 0x1p-53;
constexpr double kV = 0x1p-64;
constexpr double kW = 0x1p-62;
// From this on the exact step may fail on some coordinate (5 above).
constexpr double kLargestCoordinate = 0x1p63;
// Beyond this bound even the boxes of far points cross the picture or the
// 32-bit wrap so often that the fast way saves nothing.
constexpr double kLargestBound = 0x1p28;
// Below this margin few steps come near a half: a block keeps no estimates
// for the off-picture test, which computes them again where needed.
constexpr double kLargestPreciseMargin = 1e-3;
// Beyond this margin so many steps come near a half (one in sixteen) that,
// where every point must be exact, the fast way would save little. The
// tracked way's margin is the same for every step, and a step near a half
// costs as much as the exact way alone.
constexpr double kLargestOffPixelMargin = 1.0 / 64;
// Beyond this the wrap of WrappedRounding.h loses exactness; such
// coordinates fail the exact step anyway.
constexpr double kLargestWrapped = 0x1p82;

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

// What every evaluation needs to place a point.
struct PointInputs {
    double c, A1, A2, r3p;
    double farFromHalf;  // |v - round(v)| below this is safe
    double failing;      // |v| from this on may fail (mayFail)
    bool wrap;           // coordinates may pass 2^50 (WrappedRounding.h)
    bool keep;           // keep the unrounded estimates
    bool mayFail;
};

// Rounds the point of one step from its unit vectors into the outputs at
// [j]; returns whether it is near a half (or may fail, at [j] of must).
template <bool Wraps, bool Keep, bool MayFail>
inline int Place(const PointInputs& in, double tc, double ts, double bc, double bs, double pc, double ps, int j,
                 std::int32_t* __restrict outX, std::int32_t* __restrict outY, std::int32_t* __restrict outNear,
                 std::int32_t* __restrict outMust, double* __restrict estimateX, double* __restrict estimateY)
{
    double x = pc * in.r3p + (bc * in.A2 + (tc * in.A1 + in.c));
    double y = ps * in.r3p + (bs * in.A2 + (ts * in.A1 + in.c));
    int must = 0;
    if constexpr (MayFail) {
        must = !(std::fabs(x) < in.failing) | !(std::fabs(y) < in.failing);
        x = std::fabs(x) < kLargestWrapped ? x : 0.0;
        y = std::fabs(y) < kLargestWrapped ? y : 0.0;
        outMust[j] = must;
    }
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
    const int near = (std::fabs(fx) >= in.farFromHalf) | (std::fabs(fy) >= in.farFromHalf) | must;
    outNear[j] = near;
    return near;
}

struct BlockInputs {
    UnitVector start[3];
    const double* fineCos[3];
    const double* fineSin[3];
    PointInputs point;
};

// The hot loops are written for the vectoriser, with clones for machines
// with AVX-512, with AVX2 and for the rest.
template <bool Wraps, bool Keep>
inline int EvaluateSteps(const BlockInputs& in, int jBegin, int jEnd, std::int32_t* __restrict outX,
                         std::int32_t* __restrict outY, std::int32_t* __restrict outNear,
                         double* __restrict estimateX, double* __restrict estimateY)
{
    int nearCount = 0;
    const PointInputs point = in.point;
    const double c0 = in.start[0].c, s0 = in.start[0].s;
    const double c1 = in.start[1].c, s1 = in.start[1].s;
    const double c2 = in.start[2].c, s2 = in.start[2].s;
    const double* __restrict fc0 = in.fineCos[0];
    const double* __restrict fs0 = in.fineSin[0];
    const double* __restrict fc1 = in.fineCos[1];
    const double* __restrict fs1 = in.fineSin[1];
    const double* __restrict fc2 = in.fineCos[2];
    const double* __restrict fs2 = in.fineSin[2];
#pragma GCC ivdep
    for (int j = jBegin; j < jEnd; ++j) {
        const double tc = c0 * fc0[j] - s0 * fs0[j];
        const double ts = s0 * fc0[j] + c0 * fs0[j];
        const double bc = c1 * fc1[j] - s1 * fs1[j];
        const double bs = s1 * fc1[j] + c1 * fs1[j];
        const double pc = c2 * fc2[j] - s2 * fs2[j];
        const double ps = s2 * fc2[j] + c2 * fs2[j];
        nearCount += Place<Wraps, Keep, false>(point, tc, ts, bc, bs, pc, ps, j, outX, outY, outNear, nullptr,
                                               estimateX, estimateY);
    }
    return nearCount;
}

__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"))) int
EvaluateBlock(const BlockInputs& in, int jBegin, int jEnd, std::int32_t* __restrict outX,
              std::int32_t* __restrict outY, std::int32_t* __restrict outNear, double* __restrict estimateX,
              double* __restrict estimateY)
{
    if (in.point.keep) {
        if (in.point.wrap)
            return EvaluateSteps<true, true>(in, jBegin, jEnd, outX, outY, outNear, estimateX, estimateY);
        return EvaluateSteps<false, true>(in, jBegin, jEnd, outX, outY, outNear, estimateX, estimateY);
    }
    if (in.point.wrap)
        return EvaluateSteps<true, false>(in, jBegin, jEnd, outX, outY, outNear, estimateX, estimateY);
    return EvaluateSteps<false, false>(in, jBegin, jEnd, outX, outY, outNear, estimateX, estimateY);
}

// A tracked block: its start, the epoch's tables of one step and its
// corrections.
struct TrackedInputs {
    UnitVector start[3];
    double phi[3];
    const double* fraction[3];
    const double* fineCos[3];
    const double* fineSin[3];
    const double* correctionCos[3];
    const double* correctionSin[3];
    TrackedAngles::Epoch::Parts parts;
    PointInputs point;
};

// Pass 1: the corrections of the steps, and which are ties.
inline void TrackCorrections(const TrackedInputs& in, int jBegin, int jEnd, TrackedScratch& out,
                             std::int32_t* __restrict outTie)
{
    const TrackedAngles::Epoch::Parts parts = in.parts;
    const double phiT = in.phi[0], phi2 = in.phi[1], phi3 = in.phi[2];
    const double* __restrict g0 = in.fraction[0];
    const double* __restrict g1 = in.fraction[1];
    const double* __restrict g2 = in.fraction[2];
    std::int32_t* __restrict m0 = out.correction[0].data();
    std::int32_t* __restrict m1 = out.correction[1].data();
    std::int32_t* __restrict m2 = out.correction[2].data();
#pragma GCC ivdep
    for (int j = jBegin; j < jEnd; ++j) {
        const TrackedCorrections k = CorrectionsOf(parts, phiT, phi2, phi3, g0[j], g1[j], g2[j]);
        outTie[j] = TiesOf(k);
        m0[j] = static_cast<std::int32_t>(k.mt) + TrackedAngles::kMostCorrection;
        m1[j] = static_cast<std::int32_t>(k.m2) + TrackedAngles::kMostCorrection;
        m2[j] = static_cast<std::int32_t>(k.m3) + TrackedAngles::kMostCorrection;
    }
}

// Pass 2, for each angle: the start turned by the table entry, then by the
// correction. Corrections within +-Reach (Reach 1 to 4) are chosen among
// the table's first entries, which vectorises far better than gathering
// them (the tables hold cos and sin of -m q as those of m q, mirrored);
// Reach 0 gathers them.
template <int Reach>
inline void TrackTurns(const TrackedInputs& in, int k, int jBegin, int jEnd, TrackedScratch& out)
{
    constexpr int kZero = TrackedAngles::kMostCorrection;
    const double c = in.start[k].c, s = in.start[k].s;
    const double* __restrict fc = in.fineCos[k];
    const double* __restrict fs = in.fineSin[k];
    const double* __restrict cc = in.correctionCos[k];
    const double* __restrict cs = in.correctionSin[k];
    const double c1 = cc[kZero + 1], c2 = cc[kZero + 2], c3 = cc[kZero + 3], c4 = cc[kZero + 4];
    const double s1 = cs[kZero + 1], s2 = cs[kZero + 2], s3 = cs[kZero + 3], s4 = cs[kZero + 4];
    const std::int32_t* __restrict m = out.correction[static_cast<std::size_t>(k)].data();
    double* __restrict outC = out.cos[static_cast<std::size_t>(k)].data();
    double* __restrict outS = out.sin[static_cast<std::size_t>(k)].data();
#pragma GCC ivdep
    for (int j = jBegin; j < jEnd; ++j) {
        UnitVector correction;
        if constexpr (Reach == 0) {
            correction = {cc[m[j]], cs[m[j]]};
        } else {
            const std::int32_t v = m[j] - kZero;
            const std::int32_t size = v < 0 ? -v : v;
            double oc = 1, os = 0;
            oc = size == 1 ? c1 : oc;
            os = size == 1 ? s1 : os;
            if constexpr (Reach > 1) {
                oc = size == 2 ? c2 : oc;
                os = size == 2 ? s2 : os;
                oc = size == 3 ? c3 : oc;
                os = size == 3 ? s3 : os;
                oc = size == 4 ? c4 : oc;
                os = size == 4 ? s4 : os;
            }
            correction = {oc, v < 0 ? -os : os};
        }
        const UnitVector v = Turn(Turn({c, s}, {fc[j], fs[j]}), correction);
        outC[j] = v.c;
        outS[j] = v.s;
    }
}

// Pass 3: the points.
template <bool Wraps, bool Keep, bool MayFail>
inline int PlaceTracked(const PointInputs& point, const TrackedScratch& turns, int jBegin, int jEnd,
                        std::int32_t* __restrict outX, std::int32_t* __restrict outY, std::int32_t* __restrict outNear,
                        std::int32_t* __restrict outMust, double* __restrict estimateX, double* __restrict estimateY)
{
    const double* __restrict tc = turns.cos[0].data();
    const double* __restrict ts = turns.sin[0].data();
    const double* __restrict bc = turns.cos[1].data();
    const double* __restrict bs = turns.sin[1].data();
    const double* __restrict pc = turns.cos[2].data();
    const double* __restrict ps = turns.sin[2].data();
    int nearCount = 0;
#pragma GCC ivdep
    for (int j = jBegin; j < jEnd; ++j)
        nearCount += Place<Wraps, Keep, MayFail>(point, tc[j], ts[j], bc[j], bs[j], pc[j], ps[j], j, outX, outY,
                                                 outNear, outMust, estimateX, estimateY);
    return nearCount;
}

struct TrackedOutputs {
    std::int32_t *x, *y, *near, *tie, *must;
    double *estimateX, *estimateY;
};

// In three passes, each a short loop that the vectoriser keeps in
// registers.
__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"))) int
EvaluateTrackedBlock(const TrackedInputs& in, int jBegin, int jEnd, TrackedScratch& scratch,
                     const TrackedOutputs& out)
{
    TrackCorrections(in, jBegin, jEnd, scratch, out.tie);
    // |mt| <= 1 and |m2| <= |C2| + 2 <= 4; m3 reaches 11, and is gathered.
    TrackTurns<1>(in, 0, jBegin, jEnd, scratch);
    TrackTurns<4>(in, 1, jBegin, jEnd, scratch);
    TrackTurns<0>(in, 2, jBegin, jEnd, scratch);
    const PointInputs& p = in.point;
    if (p.mayFail)
        return PlaceTracked<true, true, true>(p, scratch, jBegin, jEnd, out.x, out.y, out.near, out.must,
                                              out.estimateX, out.estimateY);
    if (p.keep) {
        if (p.wrap)
            return PlaceTracked<true, true, false>(p, scratch, jBegin, jEnd, out.x, out.y, out.near, out.must,
                                                   out.estimateX, out.estimateY);
        return PlaceTracked<false, true, false>(p, scratch, jBegin, jEnd, out.x, out.y, out.near, out.must,
                                                out.estimateX, out.estimateY);
    }
    if (p.wrap)
        return PlaceTracked<true, false, false>(p, scratch, jBegin, jEnd, out.x, out.y, out.near, out.must,
                                                out.estimateX, out.estimateY);
    return PlaceTracked<false, false, false>(p, scratch, jBegin, jEnd, out.x, out.y, out.near, out.must,
                                             out.estimateX, out.estimateY);
}

// What the evaluations of a block need to place its points.
PointInputs PointInputsOf(const FastTracePlan& plan, double bound, bool keep)
{
    PointInputs p{};
    p.c = plan.c();
    p.A1 = plan.A1();
    p.A2 = plan.A2();
    p.r3p = plan.r3p();
    p.farFromHalf = 0.5 - (2 * bound + 0x1p-40);
    p.failing = plan.failingCoordinate();
    p.wrap = plan.wraps();
    p.keep = keep;
    p.mayFail = plan.mayFail();
    return p;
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

FastTracePlan::FastTracePlan(const Figure& fig, double slack) : fig_(fig)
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

    const double last = idealBound(fig.N);
    const bool finite = std::isfinite(M) && std::isfinite(boundPerStep_) && std::isfinite(boundAtZero_);
    if (!finite)
        return;
    idealUsable_ = M + last < kLargestCoordinate && last < kLargestBound;
    const bool idealPrecise = idealUsable_ && 2 * last <= kLargestPreciseMargin;
    if (idealUsable_) {
        for (int k = 0; k < 3; ++k)
            rotations_[static_cast<std::size_t>(k)] = StepRotation(steps[k], fig.N);
        usable_ = true;
        precise_ = idealPrecise;
        wraps_ = !(M + last < kUnwrappedCoordinate);
    }
    if (!idealPrecise)
        trackAngles(fig, M, slack);
}

// The stored angles tracked where the ideal way's bound at the last step is
// loose, when that gives a tighter one.
void FastTracePlan::trackAngles(const Figure& fig, double M, double slack)
{
    if (!TrackedAngles::Applies(fig))
        return;
    const double arms = std::fabs(A1_) + std::fabs(A2_) + std::fabs(r3p_) * (1 + 2 * kU);
    const double bound = arms * (TrackedAngles::TurnError() + kW) + 12 * kU * M + std::max(slack, 0.0);
    if (!(bound < kLargestBound) || (idealUsable_ && !(bound < idealBound(fig.N))))
        return;
    auto tracked = std::make_shared<const TrackedAngles>(fig);
    if (!tracked->usable())
        return;
    tracked_ = std::move(tracked);
    trackedBound_ = bound;
    usable_ = true;
    // Off pixel surfaces every block takes the tracked way (or, outside the
    // tracker's epochs, the exact way).
    precise_ = 2 * bound + 0x1p-40 <= kLargestOffPixelMargin;
    const double largest = std::max(bound, idealUsable_ ? idealBound(fig.N) : 0.0);
    wraps_ = !(M + largest < kUnwrappedCoordinate);
    mayFail_ = !idealUsable_ && !(M + bound + 1 < kLargestCoordinate);
    failingCoordinate_ = kLargestCoordinate - 2 * (bound + 1);
}

double FastTracePlan::idealBound(std::int64_t step) const noexcept
{
    return boundAtZero_ + static_cast<double>(step) * boundPerStep_;
}

double FastTracePlan::errorBound(std::int64_t step) const noexcept
{
    if (!tracked_)
        return idealBound(step);
    return idealUsable_ ? std::max(trackedBound_, idealBound(step)) : trackedBound_;
}

double FastTracePlan::margin(std::int64_t step) const noexcept { return 2 * errorBound(step) + 0x1p-40; }

void FastTracePlan::checkStop() const
{
    if (stopRequested())
        throw EAbort();
}

RealPoint FastTracePlan::estimate(std::int64_t i) const
{
    EstimateCache cache;
    return estimate(i, cache);
}

RealPoint FastTracePlan::estimate(std::int64_t i, EstimateCache& cache) const
{
    const std::int64_t block = i / StepRotation::kFine;
    const auto j = static_cast<std::size_t>(i % StepRotation::kFine);
    Angles a;
    UnitVector* parts[3] = {&a.t, &a.a2, &a.a3};
    if (tracked_) {
        const TrackedAngles::Epoch* epoch = tracked_->epochOf(block);
        const std::optional<TrackedAngles::State> start =
            epoch ? tracked_->blockStart(*epoch, block, cache.tracked) : std::nullopt;
        const std::optional<TrackedAngles::State> at =
            start ? tracked_->advance(*epoch, epoch->fine, *start, static_cast<std::int64_t>(j)) : std::nullopt;
        if (!at)
            return ExactRealPoint(fig_, i);
        for (int k = 0; k < 3; ++k)
            *parts[k] = at->turn[static_cast<std::size_t>(k)];
    } else {
        for (int k = 0; k < 3; ++k) {
            const StepRotation& r = rotation(k);
            const UnitVector start = r.blockStart(block, cache.runs[static_cast<std::size_t>(k)]);
            *parts[k] = Turn(start, {r.fineCos()[j], r.fineSin()[j]});
        }
    }
    RealPoint p;
    Combine(*this, a, p.x, p.y);
    return p;
}

FastBlockEvaluator::FastBlockEvaluator(const FastTracePlan& plan, std::optional<ReachBox> reach)
    : plan_(plan), reach_(reach)
{
    if (plan.tracked())
        scratch_ = std::make_unique<TrackedScratch>();
}

FastBlockEvaluator::~FastBlockEvaluator() = default;

// Where both ways are open (a pixel surface, the ideal way usable), the
// ideal way first, as it is cheaper; where it leaves more steps to compute
// exactly than the tracked way costs, the tracked way.
int FastBlockEvaluator::evaluate(std::int64_t block, int jBegin, int jEnd)
{
    plan_.checkStop();
    const TrackedAngles* tracked = plan_.tracked();
    if (!tracked)
        return evaluateWay(false, block, jBegin, jEnd);
    if (!plan_.idealUsable() || !reach_)
        return evaluateWay(true, block, jBegin, jEnd);
    const std::int64_t lastEvaluated = lastEvaluated_;
    const RealPoint lastEstimate = lastEstimate_;
    const double lastBound = lastBound_;
    const int nearCount = evaluateWay(false, block, jBegin, jEnd);
    constexpr int kWorthTracking = 3;
    if (nearCount < kWorthTracking || !tracked->epochOf(block))
        return nearCount;
    lastEvaluated_ = lastEvaluated;
    lastEstimate_ = lastEstimate;
    lastBound_ = lastBound;
    return evaluateWay(true, block, jBegin, jEnd);
}

int FastBlockEvaluator::evaluateWay(bool tracked, std::int64_t block, int jBegin, int jEnd)
{
    const std::int64_t base = block * kBlock;
    // The bound of the step after the last covers every step of the block.
    const double bound = tracked ? plan_.trackedBound() : plan_.idealBound(base + jEnd);
    // Where the bound is tight few blocks have a step near a half: their
    // estimates are computed again when they are needed, and the usual
    // block stores none.
    const bool keep = reach_ && 2 * bound > kLargestPreciseMargin;
    int nearCount = tracked ? evaluateTracked(block, jBegin, jEnd, keep) : evaluateIdeal(block, jBegin, jEnd, keep);
    if (tracked && !epoch_) {
        // Computed exactly, step by step.
        sorted_ = false;
        lastEvaluated_ = -1;
        return nearCount;
    }
    sorted_ = nearCount > 0 && reach_;
    if (sorted_) {
        if (!keep) {
            // Again, keeping the estimates this time.
            nearCount = tracked ? evaluateTracked(block, jBegin, jEnd, true) : evaluateIdeal(block, jBegin, jEnd, true);
        }
        nearCount = keepPointsOffThePicture(block, jBegin, jEnd, bound);
    }
    lastEvaluated_ = keep || sorted_ ? base + jEnd - 1 : -1;
    lastEstimate_ = {estimateX_[static_cast<std::size_t>(jEnd)], estimateY_[static_cast<std::size_t>(jEnd)]};
    lastBound_ = bound;
    return nearCount;
}

int FastBlockEvaluator::evaluateIdeal(std::int64_t block, int jBegin, int jEnd, bool keep)
{
    epoch_ = nullptr;
    BlockInputs in{};
    for (int k = 0; k < 3; ++k) {
        const StepRotation& r = plan_.rotation(k);
        in.start[k] = r.blockStart(block, runs_[static_cast<std::size_t>(k)]);
        in.fineCos[k] = r.fineCos();
        in.fineSin[k] = r.fineSin();
    }
    in.point = PointInputsOf(plan_, plan_.idealBound(block * kBlock + jEnd), keep);
    in.point.mayFail = false;
    return EvaluateBlock(in, jBegin, jEnd, x_.data(), y_.data(), near_.data(), estimateX_.data() + 1,
                         estimateY_.data() + 1);
}

// Blocks outside the epochs come out all near: every step exact. Ties are
// settled from the exact step's angles; a step that may fail makes the one
// before it exact too, since its point is where the pen stops.
int FastBlockEvaluator::evaluateTracked(std::int64_t block, int jBegin, int jEnd, bool keep)
{
    const TrackedAngles& tracked = *plan_.tracked();
    epoch_ = tracked.epochOf(block);
    if (epoch_) {
        if (std::optional<TrackedAngles::State> start = tracked.blockStart(*epoch_, block, trackedRun_))
            blockStart_ = *start;
        else
            epoch_ = nullptr;
    }
    if (!epoch_) {
        std::fill(near_.begin() + jBegin, near_.begin() + jEnd, 1);
        return jEnd - jBegin;
    }
    const TrackedAngles::Epoch& e = *epoch_;
    TrackedInputs in{};
    for (int k = 0; k < 3; ++k) {
        const auto a = static_cast<std::size_t>(k);
        in.start[k] = blockStart_.turn[a];
        in.phi[k] = blockStart_.phi[a];
        in.fraction[k] = e.fine.fraction[a].data();
        in.fineCos[k] = e.fine.cos[a].data();
        in.fineSin[k] = e.fine.sin[a].data();
        in.correctionCos[k] = e.correctionCos[a].data();
        in.correctionSin[k] = e.correctionSin[a].data();
    }
    in.parts = e.parts;
    in.point = PointInputsOf(plan_, plan_.trackedBound(), keep);
    const TrackedOutputs out{x_.data(),    y_.data(), near_.data(), tie_.data(), must_.data(), estimateX_.data() + 1,
                             estimateY_.data() + 1};
    int nearCount = EvaluateTrackedBlock(in, jBegin, jEnd, *scratch_, out);

    const std::int64_t base = block * kBlock;
    for (int j = jBegin; j < jEnd; ++j) {
        const auto u = static_cast<std::size_t>(j);
        if (!tie_[u])
            continue;
        nearCount -= near_[u];
        std::array<std::int64_t, TrackedAngles::kAngles> m{};
        for (std::size_t k = 0; k < m.size(); ++k)
            m[k] = scratch_->correction[k][u] - TrackedAngles::kMostCorrection;
        const auto turns = tracked.settleTie(e, blockStart_, base + j, j, tie_[u], m);
        if (!turns) {
            // Never seen: the step is taken the exact way, and so is its
            // estimate.
            const RealPoint exact = ExactRealPoint(plan_.figure(), base + j);
            near_[u] = must_[u] = 1;
            estimateX_[u + 1] = in.point.wrap ? Wrap(exact.x) : exact.x;
            estimateY_[u + 1] = in.point.wrap ? Wrap(exact.y) : exact.y;
            ++nearCount;
            continue;
        }
        const auto& t = *turns;
        if (in.point.mayFail)
            nearCount += Place<true, true, true>(in.point, t[0].c, t[0].s, t[1].c, t[1].s, t[2].c, t[2].s, j,
                                                 x_.data(), y_.data(), near_.data(), must_.data(),
                                                 estimateX_.data() + 1, estimateY_.data() + 1);
        else if (in.point.wrap)
            nearCount += Place<true, true, false>(in.point, t[0].c, t[0].s, t[1].c, t[1].s, t[2].c, t[2].s, j,
                                                  x_.data(), y_.data(), near_.data(), nullptr,
                                                  estimateX_.data() + 1, estimateY_.data() + 1);
        else
            nearCount += Place<false, true, false>(in.point, t[0].c, t[0].s, t[1].c, t[1].s, t[2].c, t[2].s, j,
                                                   x_.data(), y_.data(), near_.data(), nullptr,
                                                   estimateX_.data() + 1, estimateY_.data() + 1);
    }
    if (in.point.mayFail) {
        // The step after the block may fail too.
        const RealPoint after = estimateAfter(block, jEnd);
        int next = !(std::fabs(after.x) < in.point.failing) | !(std::fabs(after.y) < in.point.failing);
        for (int j = jEnd - 1; j >= jBegin; --j) {
            const auto u = static_cast<std::size_t>(j);
            const int own = must_[u];
            must_[u] = own | next;
            nearCount += must_[u] & !near_[u];
            near_[u] |= must_[u];
            next = own;
        }
    }
    return nearCount;
}

// The unrounded point of the step after the block's steps, base + jEnd.
RealPoint FastBlockEvaluator::estimateAfter(std::int64_t block, int jEnd)
{
    if (epoch_) {
        if (const auto at = plan_.tracked()->advance(*epoch_, epoch_->fine, blockStart_, jEnd)) {
            Angles a{at->turn[0], at->turn[1], at->turn[2]};
            RealPoint p;
            Combine(plan_, a, p.x, p.y);
            return p;
        }
    }
    return plan_.estimate(block * kBlock + jEnd, aside_);
}

// Clears the mark of each step near a half whose two segments surely paint
// nothing (OffPicture.h); returns how many marks remain.
int FastBlockEvaluator::keepPointsOffThePicture(std::int64_t block, int jBegin, int jEnd, double bound)
{
    const std::int64_t base = block * kBlock;
    // The steps either side of the evaluated ones.
    const bool sequential = base + jBegin - 1 == lastEvaluated_;
    const RealPoint before = sequential ? lastEstimate_ : plan_.estimate(base + jBegin - 1, aside_);
    // The estimates either side may come from the other way, within its
    // bound.
    bound = std::max({bound, sequential ? lastBound_ : plan_.errorBound(base + jBegin - 1),
                      plan_.errorBound(base + jEnd)});
    estimateX_[static_cast<std::size_t>(jBegin)] = before.x;
    estimateY_[static_cast<std::size_t>(jBegin)] = before.y;
    const bool after = base + jEnd <= plan_.lastStep();
    if (after) {
        const RealPoint next = estimateAfter(block, jEnd);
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
    const bool mayFail = plan_.mayFail() && epoch_ && plan_.tracked();
    int nearCount = 0;
    for (int j = jBegin; j < jEnd; ++j) {
        const auto k = static_cast<std::size_t>(j);
        near_[k] &= static_cast<std::int32_t>(mayPaint_[k] | mayPaint_[k + 1]);
        if (mayFail)
            near_[k] |= must_[k];
        nearCount += near_[k];
    }
    return nearCount;
}

void FastBlockEvaluator::markLooks(int jBegin, int jEnd)
{
    MarkLooks(x_.data(), y_.data(), near_.data(), jBegin, jEnd, look_.data());
}

} // namespace gyr
