// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include <string_view>

#ifndef GYR_PROJECT_VERSION
#error "GYR_PROJECT_VERSION must be defined by the build"
#endif

namespace gyr {
namespace {

// The text --help prints as it stands, ending in a line break; main writes it out and ends with no
// window.
constexpr std::string_view kHelp =
    "Usage: gyrandel3 [QT-OPTION...]\n"
    "Opens the Gyrandel 3 Gears window, which draws three-gear trochoid figures\n"
    "(the curve of a pen set in a hole of the third of three meshing gears) in\n"
    "colour bands with a legend, saves them as BMP files, prints them, loads 31\n"
    "samples and exports series of pictures.\n"
    "\n"
    "      --help     show this help and end\n"
    "      --version  show the version and end\n"
    "\n"
    "Qt's own options, such as -platform and -style, are taken as Qt takes them.\n"
    "Pictures are drawn from the command line by gyrandel3-render (see its --help).\n";

} // namespace

std::optional<std::string> CommandLineAnswer(int argc, const char* const* argv)
{
    // The scan starts at argv[1], past the program's own name, and the first of --help or
    // --version wins: "--version --help" prints the version only.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Words after "--" are not looked at, so "-- --help" opens the window like any other
        // command line.
        if (arg == "--")
            break;
        if (arg == "--help")
            return std::string(kHelp);
        if (arg == "--version")
            return "gyrandel3 " GYR_PROJECT_VERSION "\n";
    }
    // No answer: the caller goes on to open the window, with every word passed on to Qt.
    return std::nullopt;
}

} // namespace gyr
