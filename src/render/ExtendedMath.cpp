// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ExtendedMath.h"

#include "system/Errors.h"
#include "system/Int32.h"

#include <cfenv>
#include <cmath>

namespace gyr {

void FailDivide(long double a, long double b)
{
    if (b == 0.0L && !(a == 0.0L || std::isnan(a)))
        throw EZeroDivide();
    throw EInvalidOp();
}

std::int32_t RoundHalfEven(long double v)
{
    // The default rounding mode is round-to-nearest-even, which the program
    // never changes.
    const long double r = std::nearbyint(v);
    if (!(r >= -9223372036854775808.0L && r < 9223372036854775808.0L))
        throw EInvalidOp();
    return Wrap32(static_cast<std::int64_t>(r));
}

} // namespace gyr
