// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The angles of the steps exactly as the exact step stores them, tracked
// without a trigonometric call per step, for figures whose angles grow so
// large (values typed far outside the controls' ranges) that the ideal
// angles of FastTracePlan tell little of them: at 2^50 radians a double's
// last bit is a quarter of a radian.
//
// A stored angle is a whole multiple K of its last bit q, a power of two
// shared by every step whose angle lies in the same binade. It comes from
// an exact ratio X of the figure's integers by two extended roundings, each
// within 2^-64 of it, and the rounding to the double; so K = round(X / q)
// wherever X / q lies more than 2^-10 from a half. For t, a2 and a3:
//     X_t / q_t = i D / (slow q_t),   X_2 / q2 = K_t c2,   X_3 / q3 = K2 c3,
//     c2 = s2 G1 q_t / (G2 q2),       c3 = k3 G2 q2 / (G3 q3),
// with D the extended pi/180, itself an integer over a power of two. Every
// multiple of these is taken exactly (ExactRatio.h); c2 and c3 lie between
// 1/2 and 2 in size, since both sides of each ratio lie in one binade.
//
// An epoch is a run of steps in which no angle changes binade. Within one,
// the state of step s (the multiples K, the fractions phi = X / q - K and
// the angles' unit vectors) is carried to step s + o * stride by tables of
// the stride: F_t(o) + g_t(o) = o stride D / (slow q_t),
// F2(o) + g2(o) = F_t(o) c2 and F3(o) + g3(o) = F2(o) c3, whole parts and
// fractions, with C2 + e2 = c2, P + p = C2 c3 and C3 + e3 = c3. Then
//     dt = round(phi_t + g_t),         K_t' = K_t + F_t + dt,
//     d2 = round(phi2 + g2 + dt e2),   K2'  = K2 + F2 + dt C2 + d2,
//     d3 = round(phi3 + g3 + dt p + d2 e3),
//                                      K3'  = K3 + F3 + dt P + d2 C3 + d3,
// and each unit vector is the one at s, turned by the table's F(o) q, turned
// by the correction m q (m = dt, dt C2 + d2, dt P + d2 C3 + d3, at most 11
// in size). Where a rounded sum lies within kTie of a half (the 2^-10
// above and the doubles' own roundings) the step is a tie: its multiple
// comes from the exact step's arithmetic instead.
//
// Blocks start from runs of kCoarse blocks by the tables of a block's
// stride, runs from the exact step's angles and their direct sine and
// cosine; steps within a block from the block's start by the tables of one
// step. Blocks whose steps cross a change of binade, and those of epochs
// too short to be worth their tables, are left to the exact step.

#include "render/Figure.h"
#include "render/trace/ExactRatio.h"
#include "render/trace/StepRotation.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace gyr {

class TrackedAngles {
public:
    static constexpr int kAngles = 3;  // t, a2, a3
    static constexpr std::int64_t kFine = StepRotation::kFine;      // steps per block
    static constexpr std::int64_t kCoarse = StepRotation::kCoarse;  // blocks per run
    // Corrections m q for |m| up to this.
    static constexpr int kMostCorrection = 15;
    static constexpr int kCorrections = 2 * kMostCorrection + 1;
    // A rounded sum this close to a half is a tie: 2^-10 for the extended
    // roundings, and a little for the sum's own roundings (below 2^-48).
    static constexpr double kTie = 0x1.01p-10;

    // The tables of one stride in one epoch, by offset.
    struct Level {
        std::array<std::vector<std::int64_t>, kAngles> whole;
        std::array<std::vector<double>, kAngles> fraction;
        std::array<std::vector<double>, kAngles> cos, sin;
    };

    struct Epoch {
        std::int64_t firstBlock = 0, endBlock = 0;  // blocks [first, end) lie wholly in it
        std::array<int, kAngles> exponent{};        // each angle's last bit is 2^exponent
        std::array<double, kAngles> lastBit{}, perLastBit{};  // 2^exponent, 2^-exponent
        std::array<ExactRatio, kAngles> ratio;      // X_t / q_t per step, c2, c3
        // C2, P, C3 (small whole numbers) and e2, p, e3.
        struct Parts {
            double C2 = 0, P = 0, C3 = 0;
            double e2 = 0, p = 0, e3 = 0;
        } parts;
        // The unit vectors of m q, at [m + kMostCorrection].
        std::array<std::array<double, kCorrections>, kAngles> correctionCos{}, correctionSin{};
        Level fine;    // offsets 0 … kFine steps
        Level coarse;  // offsets of whole blocks from a run's start
    };

    struct State {
        std::array<std::int64_t, kAngles> K{};
        std::array<double, kAngles> phi{};
        std::array<UnitVector, kAngles> turn{};
    };

    struct RunCache {
        std::int64_t run = -1;  // the block where the cached run starts
        State start;
    };

    TrackedAngles() = default;
    explicit TrackedAngles(const Figure& fig);

    // Whether any block is tracked.
    bool usable() const noexcept { return !epochs_.empty(); }
    // The figure needs the sign factors of the window (s2 and k3 of size 1)
    // and angles that can be computed at all.
    static bool Applies(const Figure& fig);

    // The epoch that holds the block with the step after it, or none: the
    // block is computed exactly.
    const Epoch* epochOf(std::int64_t block) const noexcept;
    // The state at the first step of a block of the epoch; none should its
    // numbers not fit (the block is then computed exactly).
    std::optional<State> blockStart(const Epoch& epoch, std::int64_t block, RunCache& cache) const;
    // The state of a step of the epoch from the exact step's angles; none
    // when the step lies outside the epoch's binades.
    std::optional<State> direct(const Epoch& epoch, std::int64_t step) const;
    // The state at step s + o * stride of the level from that at s, or none
    // for a tie.
    std::optional<State> advance(const Epoch& epoch, const Level& level, const State& from, std::int64_t o) const;
    // The unit vectors of a tie, step block start + j of a block of the
    // epoch: the multiples of the angles that tie (bit k of ties for angle
    // k) and of those after them come from the exact step's arithmetic,
    // those before from their corrections m. None should the corrections
    // not fit the tables.
    std::optional<std::array<UnitVector, kAngles>> settleTie(const Epoch& epoch, const State& start,
                                                             std::int64_t step, std::int64_t j, int ties,
                                                             const std::array<std::int64_t, kAngles>& m) const;

    // Bound on each component of the unit vectors of the steps, against
    // the exact sine and cosine of the stored angles.
    static double TurnError();

    const std::vector<Epoch>& epochs() const noexcept { return epochs_; }

private:
    void addEpoch(std::int64_t firstStep, std::int64_t endStep);
    bool fillLevel(Epoch& epoch, Level& level, std::int64_t stride, std::int64_t count) const;

    Figure fig_;
    ExactRatio perStep_;  // i D / slow as an integer ratio, before the last bit
    int degreeExponent_ = 0;
    std::vector<Epoch> epochs_;
};

// The corrections of one offset: the rounded sums d, the multiples m and
// whether any sum is a tie. Plain arithmetic on doubles, so that a loop
// over it vectorises; every value is a small whole number.
struct TrackedCorrections {
    double st, s2, s3;  // the sums
    double dt, d2, d3;
    double mt, m2, m3;
};

inline double NearestWhole(double v)
{
    constexpr double kShift = 0x1.8p52;
    return (v + kShift) - kShift;
}

inline TrackedCorrections CorrectionsOf(TrackedAngles::Epoch::Parts e, double phiT, double phi2, double phi3,
                                        double gT, double g2, double g3)
{
    TrackedCorrections c;
    c.st = phiT + gT;
    c.dt = NearestWhole(c.st);
    c.s2 = (phi2 + g2) + c.dt * e.e2;
    c.d2 = NearestWhole(c.s2);
    c.s3 = ((phi3 + g3) + c.dt * e.p) + c.d2 * e.e3;
    c.d3 = NearestWhole(c.s3);
    c.mt = c.dt;
    c.m2 = c.dt * e.C2 + c.d2;
    c.m3 = (c.dt * e.P + c.d2 * e.C3) + c.d3;
    return c;
}

// Which sums are ties: bit 0 for t, 1 for a2, 2 for a3.
inline int TiesOf(const TrackedCorrections& c)
{
    constexpr double kFar = 0.5 - TrackedAngles::kTie;
    return (std::fabs(c.st - c.dt) > kFar) | ((std::fabs(c.s2 - c.d2) > kFar) << 1) |
           ((std::fabs(c.s3 - c.d3) > kFar) << 2);
}

} // namespace gyr
