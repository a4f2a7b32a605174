// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JSON from outside the program (settings files, the settings a picture
// holds), read strictly: RFC 8259 and nothing more (no comments, no
// trailing commas, no repeated keys, valid UTF-8 only), within limits on
// nesting, string length and the number of values, so that no input can
// make the reader work or hold more than a little. Whatever breaks a rule
// is refused with one line that says where.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gyr::cli {

struct JsonValue {
    enum class Kind : std::uint8_t { Null, False, True, Number, String, Array, Object };
    Kind kind = Kind::Null;
    std::string text;                                        // a number as written; a string decoded
    std::vector<JsonValue> items;                            // an array's
    std::vector<std::pair<std::string, JsonValue>> members;  // an object's, in order

    // Made where JsonValue is complete (JsonReader.cpp): C++20's constexpr
    // vector wants its elements complete wherever its members are made.
    JsonValue();
    JsonValue(const JsonValue&);
    JsonValue(JsonValue&&) noexcept;
    JsonValue& operator=(const JsonValue&);
    JsonValue& operator=(JsonValue&&) noexcept;
    ~JsonValue();

    const JsonValue* member(std::string_view key) const;
};

struct JsonLimits {
    std::size_t depth = 4;           // arrays and objects inside one another
    std::size_t stringBytes = 4096;  // of one string or number
    std::size_t values = 4096;       // in the whole document
};

struct JsonRead {
    JsonValue value;
    std::string error;  // "at line 3, column 7: expected ':' after a key"; empty when read
    bool ok() const { return error.empty(); }
};

JsonRead ReadJson(std::string_view text, const JsonLimits& limits = {});

// "a number", "an object", ... for messages.
std::string_view JsonKindName(JsonValue::Kind kind);

} // namespace gyr::cli
