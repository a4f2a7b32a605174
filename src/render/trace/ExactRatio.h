// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ratios of integers taken exactly, in 128-bit integers: n * num * 2^shift
// / den split into the nearest whole number and what is left, a fraction
// between -1/2 and 1/2. The tracker of stored angles (TrackedAngles.h)
// takes every multiple it needs this way.

#include <cstdint>
#include <optional>

namespace gyr {

using Int128 = __int128;
using UInt128 = unsigned __int128;

struct SplitValue {
    std::int64_t whole = 0;
    double fraction = 0;  // within [-1/2, 1/2]
};

// num * 2^shift / den for a positive den.
struct ExactRatio {
    Int128 num = 0;
    UInt128 den = 1;
    int shift = 0;

    // n times the ratio, split; none when a product passes 2^126 or the
    // whole part 2^62, which the tracker never needs.
    std::optional<SplitValue> times(Int128 n) const;
};

} // namespace gyr
