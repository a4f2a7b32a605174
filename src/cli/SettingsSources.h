// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where --settings and --from read their settings texts on the file system.

#include "cli/Options.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace gyr::cli {

// The whole text of a file, or of standard input for "-", when it holds at
// most `most` bytes; a pipe is read too (such as a shell's <(...)).
SettingsText ReadWholeText(const std::string& path, std::size_t most, std::string_view what);

// The text of a settings file, or of standard input for "-": at most 64
// KiB.
SettingsText ReadSettingsFile(const std::string& path);

// The settings text a picture file holds (PictureSettingsReader.h). Only a
// regular file is read: a pipe or device is refused without waiting on it.
SettingsText ReadPictureSettings(const std::string& path);

} // namespace gyr::cli
