// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Progress of long work on standard error, as one line redrawn in place:
// what is being done, how far as a bar and a percentage when that is
// known, the time since the run began and, once it can be told, about how
// long the phase has left. A thread of its own redraws the line a few times
// a second, so the time moves on while a phase reports nothing. The line
// never passes the terminal's width (a longer one would wrap and could not
// be redrawn) and is taken away at the end. Only when standard error is a
// terminal, and not with --quiet.

#include "render/FastTracer.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

namespace gyr::cli {

class Progress {
public:
    using Clock = std::chrono::steady_clock;

    // columns: the terminal's width now, asked each time the line is drawn;
    // 80 when not given.
    Progress(std::ostream& err, bool shown, std::function<int()> columns = {});
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // What is being done now; how far is not known until part() or the
    // tracer tells.
    void stage(std::string_view text);
    // Changes what the line says of the current phase, which keeps its
    // clock and how far it is.
    void retitle(std::string_view text);
    // How far the current phase is; drawn when the whole percentage moves
    // (so at most a hundred times a phase).
    void part(std::int64_t done, std::int64_t total);
    // The counters a tracer fills for the current phase; a stage() starts
    // them again.
    TraceProgress& trace() noexcept { return trace_; }
    // Takes the line away, before an error line or the end.
    void clear();

    // The line for a phase: "poster.png: drawing [#####     ] 42% 0:12,
    // about 0:16 left", cut to `columns` - 1 characters.
    static std::string LineOf(std::string_view stage, std::optional<double> fraction, Clock::duration elapsed,
                              std::optional<Clock::duration> left, int columns);
    // "0:07", "12:30", "1:02:03".
    static std::string TimeText(Clock::duration time);

private:
    void setTitleLocked(std::string_view text);
    std::optional<double> fractionLocked() const;
    void drawLocked();
    void tick(std::stop_token stop);

    std::ostream& err_;
    const bool shown_;
    std::function<int()> columns_;
    const Clock::time_point start_ = Clock::now();

    std::mutex lock_;
    std::condition_variable_any wake_;
    std::string stage_;
    Clock::time_point stageStart_ = start_;
    std::optional<double> part_;
    int percent_ = -1;
    bool lineShown_ = false;
    TraceProgress trace_;
    std::jthread ticker_;  // last: stopped and joined first
};

} // namespace gyr::cli
