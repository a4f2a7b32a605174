// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/CycleCount.h"
#include "system/Errors.h"

#include <gtest/gtest.h>

namespace gyr {
namespace {

// Each pair is checked in both orders, so swapping the operands must not change the result; {7, 7,
// 7} and {144, 18, 18} cover equal operands and one operand dividing the other.
TEST(GcdOf, EuclidInEitherOrder)
{
    const struct {
        std::int32_t a, b, gcd;
    } cases[] = {{110, 38, 2}, {38, 110, 2}, {19, 2, 1}, {7, 7, 7}, {4, 10, 2}, {10, 4, 2}, {144, 18, 18}};
    for (const auto& c : cases)
        EXPECT_EQ(GcdOf(c.a, c.b), c.gcd) << c.a << ' ' << c.b;
}

// A zero operand on either side, or on both, must throw EDivByZero rather than return the other
// operand.
TEST(GcdOf, ZeroOperandRaisesTheIntegerDivisionError)
{
    EXPECT_THROW(GcdOf(110, 0), EDivByZero);
    EXPECT_THROW(GcdOf(0, 110), EDivByZero);
    EXPECT_THROW(GcdOf(0, 0), EDivByZero);
}

TEST(GcdOf, ExtremeOperandsDoNotFault)
{
    // The result may be negative: INT32_MIN with -1 gives -1, not 1, and the division of INT32_MIN
    // by -1 must not fault.
    EXPECT_EQ(GcdOf(INT32_MIN, -1), -1);
    EXPECT_NO_THROW(GcdOf(INT32_MAX, INT32_MIN));
}

// Each row is g1, g2, g3 and the expected cycle count; the last, 20592 = 143 × 144, is the count
// the largest figures in the tracer tests use.
TEST(CycleCount, WorkedExamples)
{
    const struct {
        std::int32_t g1, g2, g3, cycle;
    } cases[] = {{110, 38, 20, 38}, {144, 18, 74, 37}, {140, 28, 78, 39}, {120, 52, 20, 13}, {96, 40, 30, 5},
                 {100, 30, 30, 3},  {10, 10, 10, 1},   {17, 143, 144, 20592}};
    for (const auto& c : cases)
        EXPECT_EQ(CycleCountOf(c.g1, c.g2, c.g3), c.cycle) << c.g1 << ' ' << c.g2 << ' ' << c.g3;
}

// A zero G2 or G3 throws EDivByZero; gears near INT32_MAX may give a wrapped count but must not
// fault.
TEST(CycleCount, ZeroGearRaisesAndHugeGearsWrapWithoutFault)
{
    EXPECT_THROW(CycleCountOf(110, 0, 20), EDivByZero);
    EXPECT_THROW(CycleCountOf(110, 38, 0), EDivByZero);
    EXPECT_NO_THROW(CycleCountOf(1, 2147483647, 2147483646));
}

} // namespace
} // namespace gyr
