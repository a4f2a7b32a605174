// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture that cannot be written where it was asked to go: a missing or
// refusing folder, a taken name, a full disk, too little memory. Its
// message is the whole error line after the program's name; the program
// ends with status 2 (cli/Render.h). Every output failure of the
// command-line program is this one kind.

#include <stdexcept>
#include <string>

namespace gyr::cli {

class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace gyr::cli
