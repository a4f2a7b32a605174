// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings of a picture as JSON, version 1 (README, "Settings files"):
// what every picture holds, what --info writes under "settings", and what
// --settings and --from read back. The keys are the options' names
// ("hole_max" for --hole-max), so a new option that files hold needs no
// new code in the reader; width and height together are --size.

#include "cli/GivenOptions.h"
#include "cli/JsonText.h"
#include "cli/Options.h"

#include <string>
#include <string_view>

namespace gyr::cli {

inline constexpr int kSettingsVersion = 1;

// The version and the figure's settings, ready for more keys.
JsonObject FigureSettingsObject(const FigureSettings& figure);

// The settings text of a picture: one JSON object on one line, its keys in
// a fixed order. The figure's settings (the figure may be one picture of a
// series), the picture's background and size, its BMP depth when it is a
// BMP picture and its animation when it is animated: all that makes its
// bytes, so that drawing these settings again gives the same file.
std::string SettingsJson(const RenderOptions& options, const FigureSettings& figure);

// Reads a settings text into what was given, as settings a file gave: a
// settings object, or a record of --info that holds one under "settings".
// Returns the one-line reason when the text is refused: not JSON, a key it
// does not know, a value of the wrong kind or outside what its option
// allows, a version it does not read.
std::string ApplySettingsJson(std::string_view text, Given& given);

} // namespace gyr::cli
