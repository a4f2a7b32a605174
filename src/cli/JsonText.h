// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JSON written by the program: --info, --list-samples and the settings
// every picture holds, each object on one line, its keys in a fixed order.

#include <string>
#include <string_view>

namespace gyr::cli {

// text as a JSON string, quotes included.
std::string JsonString(std::string_view text);

// Fields added one after another, each value already JSON.
class JsonObject {
public:
    JsonObject& raw(std::string_view key, std::string_view value);
    JsonObject& number(std::string_view key, long long value) { return raw(key, std::to_string(value)); }
    JsonObject& text(std::string_view key, std::string_view value) { return raw(key, JsonString(value)); }
    // To a hundredth.
    JsonObject& real(std::string_view key, double value);
    std::string str() const { return text_.empty() ? std::string("{}") : text_ + '}'; }

private:
    std::string text_;
};

} // namespace gyr::cli
