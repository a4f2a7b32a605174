// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SettingText.h"

#include <algorithm>
#include <charconv>

namespace gyr::cli {

std::optional<std::int32_t> DecimalInt(std::string_view text)
{
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    // Empty text and a leading "+" give nothing, so the only sign allowed is the "-" that
    // std::from_chars reads itself.
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    // A value beyond int32's range fails with result_out_of_range, and trailing text such as
    // "12px" leaves stop short of end; both give nothing.
    if (ec != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> SettingValueOf(const SettingField& field, std::string_view text)
{
    switch (field.kind) {
    case SettingKind::Number: {
        const auto n = DecimalInt(text);
        if (!n)
            return std::nullopt;
        // A non-empty list of only values replaces the least..most range: with only {1, 2, 4}, "3"
        // is refused even when it lies between least and most.
        const bool allowed = field.only.empty() ? field.least <= *n && *n <= field.most
                                                : std::ranges::find(field.only, *n) != field.only.end();
        return allowed ? n : std::nullopt;
    }
    case SettingKind::Item:
        // An item's value is the position of its word in the list, matched exactly: the word at
        // words[2] gives 2.
        for (std::int32_t index = 0; index < static_cast<std::int32_t>(field.words.size()); ++index)
            if (text == field.words[static_cast<std::size_t>(index)])
                return index;
        return std::nullopt;
    case SettingKind::FollowsGears:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace gyr::cli
