// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window program does with its command line before anything
// else: --help and --version print their text and end the program, with
// no window and no display needed. Every other command line opens the
// window as it always has: Qt takes its own options (-platform, -style,
// ...) and the window takes no others.

#include <optional>
#include <string>

namespace gyr {

// The text to print instead of opening the window, or nothing.
std::optional<std::string> CommandLineAnswer(int argc, const char* const* argv);

} // namespace gyr
