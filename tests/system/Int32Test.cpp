// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/Errors.h"
#include "system/Int32.h"

#include <gtest/gtest.h>

namespace gyr {
namespace {

// Div32(-7, 2) is -3, not -4, because division truncates toward zero. The remainder keeps the
// dividend's sign, so Mod32(-7, 2) is -1 and Mod32(7, -2) is 1.
TEST(Int32, DivisionTruncatesTowardZeroAndRemainderTakesTheDividendsSign)
{
    EXPECT_EQ(Div32(7, 2), 3);
    EXPECT_EQ(Div32(-7, 2), -3);
    EXPECT_EQ(Mod32(-7, 2), -1);
    EXPECT_EQ(Mod32(7, -2), 1);
}

TEST(Int32, DivisionByZeroRaisesTheIntegerError)
{
    EXPECT_THROW(Div32(1, 0), EDivByZero);
    EXPECT_THROW(Mod32(0, 0), EDivByZero);
    try {
        Div32(5, 0);
    } catch (const EDivByZero& e) {
        EXPECT_STREQ(e.what(), "ゼロによる除算");
    }
}

// The cases expect INT32_MIN / -1 to wrap back to INT32_MIN with remainder 0. Products and sums
// wrap modulo 2^32: 65536 * 65536 is 2^32 and gives 0, and INT32_MAX * 2 is 0xFFFFFFFE and gives
// -2.
TEST(Int32, OverflowWrapsWithoutUndefinedBehaviour)
{
    EXPECT_EQ(Div32(INT32_MIN, -1), INT32_MIN);
    EXPECT_EQ(Mod32(INT32_MIN, -1), 0);
    EXPECT_EQ(MulWrap(65536, 65536), 0);
    EXPECT_EQ(MulWrap(INT32_MAX, 2), -2);
    EXPECT_EQ(AddWrap(INT32_MAX, 1), INT32_MIN);
}

TEST(Errors, InOutMessagesFollowTheCode)
{
    EXPECT_STREQ(EInOutError(183).what(), "I/O エラー (183)");
    // Code 5 has a message of its own, unlike 183, which falls back to the generic text.
    EXPECT_STREQ(EInOutError(5).what(), "ファイルへのアクセスが拒否されました");
    EXPECT_EQ(EInOutError(2).code(), 2);
}

} // namespace
} // namespace gyr
