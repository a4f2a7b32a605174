#include "render/trace/FastTracePlan.h"

#include "render/ExtendedMath.h"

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

namespace {

constexpr double kU = 0x1p-53;
constexpr double kV = 0x1p-64;
constexpr double kW = 0x1p-62;
// The fast way keeps coordinates well inside the range where the rounding
// trick and the 32-bit conversion below are exact.
constexpr double kLargestCoordinate = 0x1p30;
// Beyond this the fast way would recompute too many steps to be worth it.
constexpr double kLargestMargin = 1e-3;
// Adding and taking away 1.5 * 2^52 rounds a double below 2^51 in magnitude
// to an integer, ties to even, in the default rounding mode.
constexpr double kRoundingShift = 0x1.8p52;

struct Angles {
    UnitVector t, a2, a3;
};

inline double RoundToInteger(double v) { return (v + kRoundingShift) - kRoundingShift; }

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
};

// The hot loops are written for the vectoriser, with clones for machines
// with AVX-512, with AVX2 and for the rest.
__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"))) int
EvaluateBlock(const BlockInputs& in, int jBegin, int jEnd, std::int32_t* __restrict outX,
              std::int32_t* __restrict outY, std::int32_t* __restrict outNear)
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
        const double x = pc * r3p + (bc * A2 + (tc * A1 + c));
        const double y = ps * r3p + (bs * A2 + (ts * A1 + c));
        const double rx = RoundToInteger(x);
        const double ry = RoundToInteger(y);
        outX[j] = static_cast<std::int32_t>(rx);
        outY[j] = static_cast<std::int32_t>(ry);
        const int near = (std::fabs(x - rx) >= safe) | (std::fabs(y - ry) >= safe);
        outNear[j] = near;
        nearCount += near;
    }
    return nearCount;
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

FastTracePlan::FastTracePlan(const Figure& fig)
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
    boundAtZero_ = (a[0] + a[1] + a[2]) * (7 * kW + 14 * kU) + 11 * kU * M;

    const bool finite = std::isfinite(M) && std::isfinite(boundPerStep_) && std::isfinite(boundAtZero_);
    if (!finite || M >= kLargestCoordinate || margin(fig.N) > kLargestMargin)
        return;
    for (int k = 0; k < 3; ++k)
        rotations_[static_cast<std::size_t>(k)] = StepRotation(steps[k], fig.N);
    usable_ = true;
}

double FastTracePlan::errorBound(std::int64_t step) const noexcept
{
    return boundAtZero_ + static_cast<double>(step) * boundPerStep_;
}

double FastTracePlan::margin(std::int64_t step) const noexcept { return 2 * errorBound(step) + 0x1p-40; }

RealPoint FastTracePlan::estimate(std::int64_t i) const
{
    const std::int64_t block = i / StepRotation::kFine;
    const auto j = static_cast<std::size_t>(i % StepRotation::kFine);
    Angles a;
    UnitVector* parts[3] = {&a.t, &a.a2, &a.a3};
    for (int k = 0; k < 3; ++k) {
        StepRotation::RunCache run;
        const StepRotation& r = rotation(k);
        *parts[k] = Turn(r.blockStart(block, run), {r.fineCos()[j], r.fineSin()[j]});
    }
    RealPoint p;
    Combine(*this, a, p.x, p.y);
    return p;
}

FastBlockEvaluator::FastBlockEvaluator(const FastTracePlan& plan) : plan_(plan) {}

int FastBlockEvaluator::evaluate(std::int64_t block, int jBegin, int jEnd, double margin)
{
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
    in.farFromHalf = 0.5 - margin;
    return EvaluateBlock(in, jBegin, jEnd, x_.data(), y_.data(), near_.data());
}

void FastBlockEvaluator::markLooks(int jBegin, int jEnd)
{
    MarkLooks(x_.data(), y_.data(), near_.data(), jBegin, jEnd, look_.data());
}

} // namespace gyr
