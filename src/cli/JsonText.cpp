// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/JsonText.h"

#include <cstdio>

namespace gyr::cli {

std::string JsonString(std::string_view text)
{
    std::string json = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': json += "\\\""; break;
        case '\\': json += "\\\\"; break;
        case '\n': json += "\\n"; break;
        case '\r': json += "\\r"; break;
        case '\t': json += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                json += escaped;
            } else {
                json += c;
            }
        }
    }
    return json + "\"";
}

JsonObject& JsonObject::raw(std::string_view key, std::string_view value)
{
    // The first field opens the object and each later one adds a comma; str() adds the closing
    // brace.
    text_ += text_.empty() ? '{' : ',';
    text_ += JsonString(key);
    text_ += ':';
    text_ += value;
    return *this;
}

JsonObject& JsonObject::real(std::string_view key, double value)
{
    char digits[48];
    std::snprintf(digits, sizeof digits, "%.2f", value);
    return raw(key, digits);
}

} // namespace gyr::cli
