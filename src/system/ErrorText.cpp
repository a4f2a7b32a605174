// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/ErrorText.h"

#include <cctype>
#include <cstdint>

namespace gyr {
namespace {

// The code point of the last UTF-8 character of a non-empty text. A broken
// sequence counts as its last byte.
std::uint32_t LastCodePoint(std::string_view text)
{
    std::size_t start = text.size() - 1;
    // The scan steps back over at most three continuation bytes (10xxxxxx), the most a UTF-8
    // character has, and never past the first byte.
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0u) == 0x80u && text.size() - start < 4)
        --start;
    const auto lead = static_cast<unsigned char>(text[start]);
    int continuation = 0;
    std::uint32_t code = 0;
    if (lead < 0x80u)
        return lead;
    if ((lead & 0xE0u) == 0xC0u) {
        continuation = 1;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0u) == 0xE0u) {
        continuation = 2;
        code = lead & 0x0Fu;
    } else if ((lead & 0xF8u) == 0xF0u) {
        continuation = 3;
        code = lead & 0x07u;
    } else {
        // A byte that cannot lead a sequence is not decoded; the last byte is returned instead.
        return static_cast<unsigned char>(text.back());
    }
    // The lead's length must match the bytes that follow. For example, C3 A9 gives (0x03 << 6) |
    // 0x29 = 0xE9.
    if (text.size() - start != static_cast<std::size_t>(continuation) + 1)
        return static_cast<unsigned char>(text.back());
    for (std::size_t i = start + 1; i < text.size(); ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
    return code;
}

} // namespace

std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    // A full stop is added when the last character lies above '.'. For example, "Failed" becomes
    // "Failed.", while text ending in '.', '!' or ')' is left as it is.
    if (!message.empty() && LastCodePoint(message) > static_cast<std::uint32_t>('.'))
        text += '.';
    return text;
}

std::string ApplicationTitleOf(std::string_view programPath)
{
    const std::size_t slash = programPath.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? programPath : programPath.substr(slash + 1);
    // The name is cut at its first dot; with no dot, npos keeps it whole. For example,
    // "C:\bin\DEMO.EXE" gives "DEMO" and then "Demo".
    name = name.substr(0, name.find('.'));
    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i)
        title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
    return title;
}

} // namespace gyr
