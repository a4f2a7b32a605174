// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --list-samples: the built-in samples as a table for people, or as JSON.

#include <string>

namespace gyr::cli {

// A header line and one line per sample, the columns named after the
// options that give them.
std::string SampleListTable();

// A JSON list with one object per sample: its number, the name the window
// gives its picture, its settings (as a settings file holds them, without
// the picture's) and its cycle count; one object to a line.
std::string SampleListJson();

} // namespace gyr::cli
