// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text from outside (an option's value, a path) as an error line shows it.

#include <string>
#include <string_view>

namespace gyr::cli {

// The text on one line and not too long: control characters (a newline in
// a file name) as "?", cut after 80 bytes with "...", and "nothing" for an
// empty text.
std::string Shown(std::string_view value);

} // namespace gyr::cli
