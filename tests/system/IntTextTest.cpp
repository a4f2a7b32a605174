// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/Errors.h"
#include "system/IntText.h"

#include <gtest/gtest.h>

#include <optional>

namespace gyr {
namespace {

// One reading: the text, and the value it must give, or nullopt when the text must be rejected.
struct IntTextCase {
    const char* text;
    std::optional<std::int32_t> value;
};

class IntTextRead : public ::testing::TestWithParam<IntTextCase> {};

TEST_P(IntTextRead, ReadsAsTheControlsDo)
{
    EXPECT_EQ(TryStrToInt(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// The cases allow leading spaces and zeros, a sign, and a '$', 'x', 'X' or '0x' prefix for
// hexadecimal, but not trailing spaces or characters. Hexadecimal is read as a 32-bit pattern, so
// "$FFFFFFFF" is -1. Nine hex digits, a decimal outside the int32 range, a bare sign or prefix,
// and "+-1" are all rejected.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntTextRead,
    ::testing::Values(IntTextCase{"110", 110}, IntTextCase{"  42", 42}, IntTextCase{"-5", -5},
                      IntTextCase{"+7", 7}, IntTextCase{"$1F", 31}, IntTextCase{"x10", 16},
                      IntTextCase{"X10", 16}, IntTextCase{"0x1f", 31}, IntTextCase{"0X1F", 31},
                      IntTextCase{"-$10", -16}, IntTextCase{"$FFFFFFFF", -1},
                      IntTextCase{"2147483647", 2147483647}, IntTextCase{"-2147483648", INT32_MIN},
                      IntTextCase{"2147483648", std::nullopt}, IntTextCase{"-2147483649", std::nullopt},
                      IntTextCase{"$100000000", std::nullopt}, IntTextCase{"", std::nullopt},
                      IntTextCase{"-", std::nullopt}, IntTextCase{"3.", std::nullopt},
                      IntTextCase{"12 ", std::nullopt}, IntTextCase{"1a", std::nullopt},
                      IntTextCase{"$", std::nullopt}, IntTextCase{"0x", std::nullopt},
                      IntTextCase{"+-1", std::nullopt}, IntTextCase{"00012", 12}));

// The conversion error quotes the rejected text in its message.
TEST(IntText, StrToIntRaisesTheConversionErrorWithTheText)
{
    try {
        StrToInt("abc");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' は整数ではありません");
    }
}

TEST(IntText, WritesPlainDecimal)
{
    // Output has no grouping or padding: 20592 stays "20592".
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-38), "-38");
    EXPECT_EQ(IntToStr(20592), "20592");
}

} // namespace
} // namespace gyr
