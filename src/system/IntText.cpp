// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/IntText.h"

#include "system/Errors.h"

namespace gyr {
namespace {

// Value 0 to 15 of a hexadecimal digit in either case; -1 for any other character.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view text)
{
    std::size_t i = 0;
    // Only spaces are skipped, not tabs; a trailing blank makes the text no integer.
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    // The prefix comes after the sign, so "-$10" reads as -16.
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // A text of nothing but blanks, sign or prefix ends here as no integer.
    if (i == text.size())
        return std::nullopt;

    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = hex ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
        // Checking after every digit bounds the magnitude at 0xFFFFFFFF * 16 + 15, well within 64
        // bits.
        if (magnitude > 0xFFFFFFFFull)
            return std::nullopt;
    }

    std::int64_t value = 0;
    if (hex) {
        // The bits read as two's complement: "$FFFFFFFF" is -1, and "-$FFFFFFFF" negates that to
        // 1.
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
    } else {
        value = static_cast<std::int64_t>(magnitude);
        // 2147483648 passes only with a minus sign, becoming the minimum after negation.
        if (negative ? value > 2147483648LL : value > 2147483647LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Decimal values are already in range; for "-$80000000" the negation gives 2147483648, which
    // wraps back to the minimum.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

std::int32_t StrToInt(std::string_view text)
{
    if (auto v = TryStrToInt(text))
        return *v;
    // The message quotes the whole text, leading blanks included.
    throw EConvertError(std::string(text));
}

std::string IntToStr(std::int64_t value)
{
    return std::to_string(value);
}

} // namespace gyr
