// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values of settings as text: read from the command line by the rules
// of kSettingFields (render/FigureSettings.h), so that options and files
// allow the same values.

#include "render/FigureSettings.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace gyr::cli {

// Plain decimal: an optional "-", then digits, nothing else.
std::optional<std::int32_t> DecimalInt(std::string_view text);

// The value a text gives a setting: a number in its range or among its only
// values, or the index of the item whose word it is. Nothing when the text
// gives none, and never for a setting that follows the gears.
std::optional<std::int32_t> SettingValueOf(const SettingField& field, std::string_view text);

} // namespace gyr::cli
