// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lines of a batch (--batch): one job per line, each line the options
// of one run, split into words the way a shell splits a simple command
// but without a shell. Words are separated by spaces and tabs; '…' keeps
// everything between the quotes as it is; "…" too, except that a backslash
// before " or before a backslash stands for that character; outside
// quotes a backslash keeps the next character as it is; a # at the start of a word begins a comment that runs to the
// end of the line. Nothing else is special: no variables, no patterns, no
// ~, no commands. Empty lines and comments hold no job; a line may end in
// CR LF.

#include <string>
#include <string_view>
#include <vector>

namespace gyr::cli {

struct BatchLine {
    int number = 0;                  // from 1
    std::vector<std::string> words;  // the job's options
    std::string error;               // why the line cannot be split; empty when it can
};

// The words of one line (without its line end), or the error.
BatchLine SplitBatchLine(std::string_view line);

// The jobs of a batch's text, with their line numbers; lines that hold no
// job are left out.
std::vector<BatchLine> BatchJobsOf(std::string_view text);

} // namespace gyr::cli
