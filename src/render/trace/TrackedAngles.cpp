// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/trace/TrackedAngles.h"

#include "render/ExtendedMath.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace gyr {

namespace {

// An epoch shorter than this many blocks costs more in tables than its
// blocks cost the exact way.
constexpr std::int64_t kFewestBlocks = 2;
// |C2| and |C3| stay within 2, |P| within 4 (see the header); anything
// else means the epoch was not what it seemed.
constexpr double kLargestC = 2;
constexpr double kLargestP = 4;
// The exponent given to an angle that is 0 at every step (G1 typed 0).
constexpr int kZeroAngle = INT_MIN;

double AngleOf(const StepAngles& a, int k) { return k == 0 ? a.t : k == 1 ? a.a2 : a.a3; }

int ExponentOf(double angle) { return angle == 0 ? kZeroAngle : std::ilogb(angle); }

UnitVector TurnOf(long double angle)
{
    long double s = 0, c = 1;
    ::sincosl(angle, &s, &c);
    return {static_cast<double>(c), static_cast<double>(s)};
}

int Sign(std::int32_t v) { return v < 0 ? -1 : 1; }

UInt128 Magnitude(std::int32_t v) { return static_cast<UInt128>(v < 0 ? -static_cast<std::int64_t>(v) : v); }

} // namespace

bool TrackedAngles::Applies(const Figure& fig)
{
    return fig.N >= 1 && fig.slow != 0 && fig.g2 != 0 && fig.g3 != 0 && (fig.s2 == 1 || fig.s2 == -1) &&
           (fig.k3 == 1 || fig.k3 == -1);
}

TrackedAngles::TrackedAngles(const Figure& fig) : fig_(fig)
{
    if (!Applies(fig))
        return;
    int exponent = 0;
    const long double mantissa = std::frexp(kDegree, &exponent);
    const auto degree = static_cast<std::uint64_t>(std::ldexp(mantissa, 64));
    degreeExponent_ = exponent - 64;
    perStep_ = {Sign(fig.slow) * static_cast<Int128>(degree), Magnitude(fig.slow), 0};

    // Every step where an angle's binade changes, up to the step after the
    // last block's last step. |angle| never falls as the steps go on, so
    // each change is found by doubling and halving.
    const std::int64_t last = std::int64_t{fig.N} + kFine;
    std::vector<std::int64_t> changes = {1, last + 1};
    for (int k = 0; k < kAngles; ++k) {
        auto exponentAt = [&](std::int64_t i) { return ExponentOf(AngleOf(ExactAngles(fig, i), k)); };
        std::int64_t at = 1;
        int current = exponentAt(at);
        for (;;) {
            // below keeps the current binade, above (once found) does not.
            std::int64_t below = at, above = at, stride = 1;
            for (;;) {
                above = std::min(below + stride, last);
                if (exponentAt(above) != current || above == last)
                    break;
                below = above;
                stride *= 2;
            }
            if (exponentAt(above) == current)
                break;
            while (above - below > 1) {
                const std::int64_t middle = below + (above - below) / 2;
                (exponentAt(middle) == current ? below : above) = middle;
            }
            changes.push_back(above);
            at = above;
            current = exponentAt(at);
        }
    }
    std::sort(changes.begin(), changes.end());
    changes.erase(std::unique(changes.begin(), changes.end()), changes.end());
    for (std::size_t k = 0; k + 1 < changes.size(); ++k)
        addEpoch(changes[k], changes[k + 1]);
}

// The blocks whose steps, and the step after, all lie in [firstStep,
// endStep).
void TrackedAngles::addEpoch(std::int64_t firstStep, std::int64_t endStep)
{
    Epoch e;
    e.firstBlock = (firstStep + kFine - 1) / kFine;
    e.endBlock = endStep - 1 - kFine >= 0 ? (endStep - 1 - kFine) / kFine + 1 : 0;
    if (e.endBlock - e.firstBlock < kFewestBlocks)
        return;

    const StepAngles first = ExactAngles(fig_, e.firstBlock * kFine);
    for (int k = 0; k < kAngles; ++k) {
        const int binade = ExponentOf(AngleOf(first, k));
        e.exponent[static_cast<std::size_t>(k)] = binade == kZeroAngle ? 0 : binade - 52;
    }
    for (int k = 0; k < kAngles; ++k) {
        const auto a = static_cast<std::size_t>(k);
        e.lastBit[a] = std::ldexp(1.0, e.exponent[a]);
        e.perLastBit[a] = std::ldexp(1.0, -e.exponent[a]);
    }
    const int et = e.exponent[0], e2 = e.exponent[1], e3 = e.exponent[2];
    e.ratio[0] = perStep_;
    e.ratio[0].shift = degreeExponent_ - et;
    // a2 is 0 at every step only with G1 0, and a3 with it.
    if (first.a2 != 0) {
        e.ratio[1] = {Int128{fig_.s2} * fig_.g1 * Sign(fig_.g2), Magnitude(fig_.g2), et - e2};
        e.ratio[2] = {Int128{fig_.k3} * fig_.g2 * Sign(fig_.g3), Magnitude(fig_.g3), e2 - e3};
    }

    const auto c2 = e.ratio[1].times(1);
    const auto c3 = e.ratio[2].times(1);
    const auto c2c3 = c2 ? e.ratio[2].times(c2->whole) : std::nullopt;
    if (!c2 || !c3 || !c2c3)
        return;
    auto& parts = e.parts;
    parts.C2 = static_cast<double>(c2->whole), parts.e2 = c2->fraction;
    parts.C3 = static_cast<double>(c3->whole), parts.e3 = c3->fraction;
    parts.P = static_cast<double>(c2c3->whole), parts.p = c2c3->fraction;
    if (std::fabs(parts.C2) > kLargestC || std::fabs(parts.C3) > kLargestC || std::fabs(parts.P) > kLargestP)
        return;
    for (int k = 0; k < kAngles; ++k) {
        const auto a = static_cast<std::size_t>(k);
        // -m q mirrors m q exactly, which the evaluator relies on.
        for (int m = 0; m <= kMostCorrection; ++m) {
            const UnitVector turn = TurnOf(std::ldexp(static_cast<long double>(m), e.exponent[a]));
            e.correctionCos[a][static_cast<std::size_t>(kMostCorrection + m)] = turn.c;
            e.correctionSin[a][static_cast<std::size_t>(kMostCorrection + m)] = turn.s;
            e.correctionCos[a][static_cast<std::size_t>(kMostCorrection - m)] = turn.c;
            e.correctionSin[a][static_cast<std::size_t>(kMostCorrection - m)] = -turn.s;
        }
    }
    if (!fillLevel(e, e.fine, 1, kFine + 1) ||
        !fillLevel(e, e.coarse, kFine, std::min(kCoarse, e.endBlock - e.firstBlock)))
        return;
    // Check that the epoch's first and last blocks start as the exact step
    // says.
    if (!direct(e, e.firstBlock * kFine) || !direct(e, e.endBlock * kFine))
        return;
    epochs_.push_back(std::move(e));
}

bool TrackedAngles::fillLevel(Epoch& epoch, Level& level, std::int64_t stride, std::int64_t count) const
{
    for (int k = 0; k < kAngles; ++k) {
        const auto a = static_cast<std::size_t>(k);
        level.whole[a].resize(static_cast<std::size_t>(count));
        level.fraction[a].resize(static_cast<std::size_t>(count));
        level.cos[a].resize(static_cast<std::size_t>(count));
        level.sin[a].resize(static_cast<std::size_t>(count));
    }
    for (std::int64_t o = 0; o < count; ++o) {
        const auto n = static_cast<std::size_t>(o);
        Int128 multiple = o * stride;
        for (int k = 0; k < kAngles; ++k) {
            const auto a = static_cast<std::size_t>(k);
            const std::optional<SplitValue> split = epoch.ratio[a].times(multiple);
            if (!split)
                return false;
            level.whole[a][n] = split->whole;
            level.fraction[a][n] = split->fraction;
            const UnitVector turn = TurnOf(std::ldexp(static_cast<long double>(split->whole), epoch.exponent[a]));
            level.cos[a][n] = turn.c;
            level.sin[a][n] = turn.s;
            multiple = split->whole;
        }
    }
    return true;
}

const TrackedAngles::Epoch* TrackedAngles::epochOf(std::int64_t block) const noexcept
{
    auto after = std::upper_bound(epochs_.begin(), epochs_.end(), block,
                                  [](std::int64_t b, const Epoch& e) { return b < e.firstBlock; });
    if (after == epochs_.begin())
        return nullptr;
    const Epoch& e = *(after - 1);
    return block < e.endBlock ? &e : nullptr;
}

std::optional<TrackedAngles::State> TrackedAngles::direct(const Epoch& epoch, std::int64_t step) const
{
    const StepAngles angles = ExactAngles(fig_, step);
    State s;
    for (int k = 0; k < kAngles; ++k) {
        const auto a = static_cast<std::size_t>(k);
        const double angle = AngleOf(angles, k);
        const int binade = ExponentOf(angle);
        if (angle != 0 && binade - 52 != epoch.exponent[a])
            return std::nullopt;
        s.K[a] = static_cast<std::int64_t>(angle * epoch.perLastBit[a]);
        s.turn[a] = TurnOf(angle);
    }
    // phi = X / q - K, X / q exactly: the step's ratio for t, K_t c2 for
    // a2, K2 c3 for a3.
    const Int128 multiples[kAngles] = {step, s.K[0], s.K[1]};
    for (int k = 0; k < kAngles; ++k) {
        const auto a = static_cast<std::size_t>(k);
        const std::optional<SplitValue> x = epoch.ratio[a].times(multiples[k]);
        if (!x)
            return std::nullopt;
        s.phi[a] = static_cast<double>(x->whole - s.K[a]) + x->fraction;
    }
    return s;
}

std::optional<TrackedAngles::State> TrackedAngles::advance(const Epoch& epoch, const Level& level, const State& from,
                                                            std::int64_t o) const
{
    const auto n = static_cast<std::size_t>(o);
    const TrackedCorrections c = CorrectionsOf(epoch.parts, from.phi[0], from.phi[1], from.phi[2], level.fraction[0][n],
                                               level.fraction[1][n], level.fraction[2][n]);
    if (TiesOf(c) != 0)
        return std::nullopt;
    State s;
    s.K[0] = from.K[0] + level.whole[0][n] + static_cast<std::int64_t>(c.dt);
    s.K[1] = from.K[1] + level.whole[1][n] + static_cast<std::int64_t>(c.m2);
    s.K[2] = from.K[2] + level.whole[2][n] + static_cast<std::int64_t>(c.m3);
    s.phi = {c.st - c.dt, c.s2 - c.d2, c.s3 - c.d3};
    const double m[kAngles] = {c.mt, c.m2, c.m3};
    for (int k = 0; k < kAngles; ++k) {
        const auto a = static_cast<std::size_t>(k);
        const auto index = static_cast<std::size_t>(static_cast<int>(m[k]) + kMostCorrection);
        s.turn[a] = Turn(Turn(from.turn[a], {level.cos[a][n], level.sin[a][n]}),
                         {epoch.correctionCos[a][index], epoch.correctionSin[a][index]});
    }
    return s;
}

std::optional<TrackedAngles::State> TrackedAngles::blockStart(const Epoch& epoch, std::int64_t block,
                                                               RunCache& cache) const
{
    const std::int64_t run = epoch.firstBlock + (block - epoch.firstBlock) / kCoarse * kCoarse;
    if (cache.run != run) {
        const std::optional<State> start = direct(epoch, run * kFine);
        if (!start)
            return std::nullopt;
        cache.run = run;
        cache.start = *start;
    }
    if (block == run)
        return cache.start;
    if (std::optional<State> s = advance(epoch, epoch.coarse, cache.start, block - run))
        return s;
    return direct(epoch, block * kFine);
}

std::optional<std::array<UnitVector, TrackedAngles::kAngles>>
TrackedAngles::settleTie(const Epoch& epoch, const State& start, std::int64_t step, std::int64_t j, int ties,
                         const std::array<std::int64_t, kAngles>& m) const
{
    const auto n = static_cast<std::size_t>(j);
    std::array<std::int64_t, kAngles> K{};
    for (int k = 0; k < kAngles; ++k)
        K[static_cast<std::size_t>(k)] = start.K[static_cast<std::size_t>(k)] + epoch.fine.whole[static_cast<std::size_t>(k)][n] + m[static_cast<std::size_t>(k)];
    // From the first angle that ties on, each from the one before, as the
    // exact step takes them.
    double angle = 0;
    bool settled = false;
    for (int k = 0; k < kAngles; ++k) {
        const auto a = static_cast<std::size_t>(k);
        settled = settled || ((ties >> k) & 1) != 0;
        if (!settled) {
            angle = static_cast<double>(K[a]) * epoch.lastBit[a];
            continue;
        }
        angle = k == 0 ? StoredT(fig_, step) : k == 1 ? StoredA2(fig_, angle) : StoredA3(fig_, angle);
        K[a] = static_cast<std::int64_t>(angle * epoch.perLastBit[a]);
    }
    std::array<UnitVector, kAngles> turns;
    for (int k = 0; k < kAngles; ++k) {
        const auto a = static_cast<std::size_t>(k);
        const std::int64_t correction = K[a] - start.K[a] - epoch.fine.whole[a][n];
        if (correction < -kMostCorrection || correction > kMostCorrection)
            return std::nullopt;
        const auto index = static_cast<std::size_t>(correction + kMostCorrection);
        turns[a] = Turn(Turn(start.turn[a], {epoch.fine.cos[a][n], epoch.fine.sin[a][n]}),
                        {epoch.correctionCos[a][index], epoch.correctionSin[a][index]});
    }
    return turns;
}

// u = 2^-53, w = 2^-62 as in FastTracePlan. A direct unit vector or table
// entry is off by at most u/2 + w in each component; a product of two off
// by alpha and beta by at most 1.5 (alpha + beta) + 3u. A run's start is
// direct; a block's start is at worst two products from it (the coarse
// entry, the correction), a step two more (the fine entry, the correction).
double TrackedAngles::TurnError()
{
    constexpr double kU = 0x1p-53, kW = 0x1p-62;
    constexpr double kEntry = kU / 2 + kW;
    auto product = [](double alpha, double beta) { return 1.5 * (alpha + beta) + 3 * kU; };
    double error = kEntry;
    for (int k = 0; k < 4; ++k)
        error = product(error, kEntry);
    return error;
}

} // namespace gyr
