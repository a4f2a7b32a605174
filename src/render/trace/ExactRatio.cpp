// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/trace/ExactRatio.h"

namespace gyr {

namespace {

constexpr Int128 kLargestProduct = Int128{1} << 126;
constexpr std::int64_t kLargestWhole = std::int64_t{1} << 62;

Int128 Magnitude(Int128 v) { return v < 0 ? -v : v; }

// v * 2^s (s >= 0) without passing 2^126.
std::optional<Int128> Shifted(Int128 v, int s)
{
    if (v == 0)
        return v;
    if (s > 125 || Magnitude(v) >= (kLargestProduct >> s))
        return std::nullopt;
    return v * (Int128{1} << s);
}

} // namespace

std::optional<SplitValue> ExactRatio::times(Int128 n) const
{
    Int128 product = 0;
    if (__builtin_mul_overflow(n, num, &product) || Magnitude(product) >= kLargestProduct)
        return std::nullopt;
    const std::optional<Int128> top = Shifted(product, shift > 0 ? shift : 0);
    if (!top)
        return std::nullopt;
    UInt128 bottom = den;
    if (shift < 0) {
        if (-shift > 126 || den >= (static_cast<UInt128>(kLargestProduct) >> -shift))
            return std::nullopt;
        bottom = den << -shift;
    }
    const auto d = static_cast<Int128>(bottom);
    Int128 whole = *top / d;
    Int128 rest = *top % d;  // takes the sign of top
    // To the nearest whole number: the rest at most half of d either way.
    if (2 * Magnitude(rest) > d) {
        whole += rest > 0 ? 1 : -1;
        rest -= rest > 0 ? d : -d;
    }
    if (Magnitude(whole) >= kLargestWhole)
        return std::nullopt;
    // rest and d both below 2^126: as long doubles their quotient is within
    // a few units of 2^-64, far below what the tracker can tell.
    const long double fraction = static_cast<long double>(rest) / static_cast<long double>(d);
    return SplitValue{static_cast<std::int64_t>(whole), static_cast<double>(fraction)};
}

} // namespace gyr
