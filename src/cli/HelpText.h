// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What --help, the manual page and the shell's completion say of the
// program, from one place: the option table, the groups' titles, the forms
// of the command and the examples.

#include "cli/OptionTable.h"

#include <span>
#include <string_view>

namespace gyr::cli {

// "Figure", "Picture", ...
std::string_view GroupTitle(OptionGroup group);

// The forms of the command, after the program's name.
std::span<const std::string_view> CommandForms();

struct Example {
    std::string_view what;     // a sentence
    std::string_view command;  // after the program's name
};
std::span<const Example> Examples();

struct ExitStatus {
    int status;
    std::string_view meaning;
};
std::span<const ExitStatus> ExitStatuses();

// The value words an option's completion offers: its words, the format
// names, or for a setting the words or the only numbers of its field.
std::vector<std::string> CompletionWords(const OptionRow& row);

} // namespace gyr::cli
