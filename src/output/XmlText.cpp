// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/XmlText.h"

#include <cstdint>

namespace gyr {
namespace {

// What each rejected byte, and each control character XML does not allow, is written as.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at the start of text, or 0.
std::size_t Utf8SequenceLength(std::string_view text)
{
    // Reads text[0] unchecked, so text must not be empty; the only caller passes non-empty text
    // whose first byte is 0x80 or above.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint32_t code = 0;
    // Leads 0xC0 and 0xC1 could only encode two-byte overlong forms, and 0xF5 to 0xFF only values
    // past U+10FFFF, so these ranges leave them out. Continuation bytes 0x80 to 0xBF met as a lead
    // also give 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    // A sequence cut short by the end of text is malformed; the caller replaces its lead and
    // carries on at the next byte.
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u)
            return 0;
        code = code << 6 | (byte(i) & 0x3Fu);
    }
    // Example: E0 80 80 decodes to 0, below 0x800, so it is overlong; ED A0 80 is the surrogate
    // 0xD800; F4 90 80 80 is 0x110000, beyond the last code point.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    const bool notACharacter = code == 0xFFFE || code == 0xFFFF || code > 0x10FFFF;
    return overlong || surrogate || notACharacter ? 0 : length;
}

} // namespace

std::string XmlEscaped(std::string_view text, bool quotes)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto c = static_cast<std::uint8_t>(text.front());
        // Bytes taken this step. A rejected sequence takes one byte, so E0 80 gives two
        // replacements: the lead and then its lone continuation byte.
        std::size_t used = 1;
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += quotes ? "&quot;" : "\""; break;
        case '\'': out += quotes ? "&apos;" : "'"; break;
        default:
            if (c >= 0x80) {
                used = Utf8SequenceLength(text);
                if (used == 0) {
                    out += kReplacement;
                    used = 1;
                } else {
                    out += text.substr(0, used);
                }
            } else if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                out += kReplacement;
            } else {
                out += static_cast<char>(c);
            }
        }
        text.remove_prefix(used);
    }
    return out;
}

} // namespace gyr
