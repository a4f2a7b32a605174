// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// From what the command line said to what the run does: the defaults, the
// sample under the settings given, and the rules that options given
// together must keep.

#include "cli/GivenOptions.h"
#include "cli/Options.h"

#include <string>
#include <string_view>

namespace gyr::cli {

// The options with every default filled in and the rules checked in order:
// the first rule broken gives the error.
ParseResult Resolve(const Given& given);

// "NAME must be ALLOWED, got VALUE", the value shown on one line and cut
// when long.
std::string MustBe(std::string_view name, std::string_view allowed, std::string_view value);

} // namespace gyr::cli
