// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Progress of long work on standard error, as one line rewritten in place:
// only when standard error is a terminal, and not with --quiet.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace gyr::cli {

class Progress {
public:
    Progress(std::ostream& err, bool shown) : err_(err), shown_(shown) {}
    ~Progress() { clear(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // What is being done now.
    void stage(std::string_view text);
    // How far the current stage is, shown when the whole percentage moves.
    void part(std::int64_t done, std::int64_t total);
    // How many of the current stage's things are done, as "done/total"
    // after the stage's text: the frames of an animation.
    void count(std::int64_t done, std::int64_t total);
    // Takes the line away, before an error line or the end.
    void clear();

private:
    void show(const std::string& line);

    std::ostream& err_;
    bool shown_;
    bool lineShown_ = false;
    std::string stage_;
    int percent_ = -1;
};

} // namespace gyr::cli
