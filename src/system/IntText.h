// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and writing integers as text, the way every control and caption of
// the program does it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gyr {

// The text read as a 32-bit signed integer: leading blanks, one sign, then
// decimal digits, or hexadecimal digits after "$", "x", "X", "0x" or "0X".
// Hexadecimal takes up to 32 bits and reads them as two's complement.
// Anything else (empty, a lone sign, trailing characters, out of range) is
// no integer.
std::optional<std::int32_t> TryStrToInt(std::string_view text);

// As TryStrToInt, raising EConvertError for a text that is no integer.
std::int32_t StrToInt(std::string_view text);

// Plain decimal, with a leading "-" when negative.
std::string IntToStr(std::int64_t value);

} // namespace gyr
