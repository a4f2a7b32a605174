// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The messages of pictures that cannot be written, in the program's words:
// each one line, with every path shown as option values are (ShownText.h),
// so that a newline in a file name never splits the error.

#include "system/ReplacedFile.h"

#include <string>

namespace gyr::cli {

// Why -o may not become the picture (target as FindReplacedFile found it
// for path).
std::string OutputRefusalMessage(const std::string& path, const ReplacedFile& target);

// Why --out-dir may not take a series picture there (target as
// FindNewFile found it for the picture's path).
std::string SeriesRefusalMessage(const std::string& folder, const std::string& path, const ReplacedFile& target);

// What a failed step of writing says: "cannot write PATH: " and the
// system's text of the error number; step is "cannot write", "cannot
// replace" and the like.
std::string WritingFailedMessage(const std::string& step, const std::string& path, int errorNumber);

// The error of -o when the format cannot be told from its name, worded by
// what stands there: a folder, a device or pipe, or nothing of either.
std::string FormatNeededMessage(const std::string& output, bool animated, bool isFolder, bool isDevice);

} // namespace gyr::cli
