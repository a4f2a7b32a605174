// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The integer text every spin field reads, against a plain reference of
// the same rule; StrToInt's error; IntToStr read back.

#include "system/Errors.h"
#include "system/IntText.h"

#include "FuzzCheck.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

using gyr::fuzz::Check;

bool IsDecimal(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The rule written out plainly, one step at a time on a copy of the text:
// leading blanks, one sign, a hexadecimal prefix ("$", "x", "X", "0x",
// "0X") or none, then digits and nothing else. Decimal must lie within the
// 32-bit range; hexadecimal takes up to 32 bits as two's complement, and a
// "-" before it negates that.
std::optional<std::int32_t> Reference(std::string_view text)
{
    std::string s(text);
    s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.erase(0, 1);
    }
    bool hex = false;
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"})
        if (s.starts_with(prefix)) {
            hex = true;
            s.erase(0, prefix.size());
            break;
        }
    if (s.empty())
        return std::nullopt;
    for (const char c : s)
        if (!(hex ? IsHex(c) : IsDecimal(c)))
            return std::nullopt;
    s.erase(0, std::min(s.find_first_not_of('0'), s.size() - 1)); // keep one digit

    if (!hex) {
        const std::string limit = negative ? "2147483648" : "2147483647";
        if (s.size() > limit.size() || (s.size() == limit.size() && s > limit))
            return std::nullopt;
        const long long magnitude = std::stoll(s);
        return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    }
    if (s.size() > 8)
        return std::nullopt;
    std::uint32_t bits = static_cast<std::uint32_t>(std::stoul(s, nullptr, 16));
    if (negative)
        bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::optional<std::int32_t> read = gyr::TryStrToInt(text);
    Check(read == Reference(text), "TryStrToInt agrees with the reference", text);

    try {
        const std::int32_t value = gyr::StrToInt(text);
        Check(read == value, "StrToInt reads what TryStrToInt reads", text);
    } catch (const gyr::EConvertError& e) {
        Check(!read, "StrToInt refuses only what is no integer", text);
        // As far as a C string shows it: a text may hold a zero byte.
        const std::string message = "'" + std::string(text) + "' は整数ではありません";
        Check(std::string_view(e.what()) == message.c_str(), "the conversion error names the text", text);
    }

    if (read) {
        const std::string written = gyr::IntToStr(*read);
        Check(gyr::TryStrToInt(written) == read, "an integer written is read back", text);
    }

    // Any 64-bit value written in plain decimal reads back exactly.
    if (size >= 8) {
        std::int64_t value = 0;
        std::memcpy(&value, data, sizeof value);
        const std::string written = gyr::IntToStr(value);
        std::int64_t back = 0;
        const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), back);
        Check(error == std::errc() && end == written.data() + written.size() && back == value &&
                  (written == "0" || (written[0] != '0' && written.rfind("-0", 0) != 0)) && written[0] != '+',
              "IntToStr writes plain decimal", written);
    }
    return 0;
}
