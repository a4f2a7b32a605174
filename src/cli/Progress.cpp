// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Progress.h"

#include <algorithm>
#include <cmath>

namespace gyr::cli {
namespace {

using namespace std::chrono_literals;

// Five redraws a second keep the elapsed time moving while a phase reports nothing.
constexpr auto kRedraw = 200ms;      // the ticker's pace
constexpr int kBarWidth = 20;
constexpr int kDefaultColumns = 80;

// An estimate needs a little of the phase behind it.
constexpr double kLeastFractionForEstimate = 0.02;
// Both limits must be met. At 1% after a minute, or at 50% after half a second, no time left is
// shown.
constexpr auto kLeastTimeForEstimate = 1s;

// The start of a line of UTF-8 text no longer than `columns` characters.
std::string CutToColumns(const std::string& line, int columns)
{
    std::size_t shown = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // UTF-8 continuation bytes (10xxxxxx) are not counted, so a two-byte "é" counts as one
        // column. Each code point counts as one column, whatever its width on screen.
        if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80)
            continue;
        // The cut falls at the lead byte of the first character past the limit, so a multi-byte
        // character is never split.
        if (static_cast<int>(shown) == columns)
            return line.substr(0, i);
        ++shown;
    }
    return line;
}

} // namespace

Progress::Progress(std::ostream& err, bool shown, std::function<int()> columns)
    : err_(err), shown_(shown), columns_(std::move(columns))
{
    // The ticker thread starts only when the line is shown, so a hidden Progress has no thread and
    // writes nothing.
    if (shown_)
        ticker_ = std::jthread([this](std::stop_token stop) { tick(stop); });
}

Progress::~Progress()
{
    // The ticker is stopped and joined before clear(), so it cannot draw the line again after it
    // has been taken away.
    if (ticker_.joinable()) {
        ticker_.request_stop();
        ticker_.join();
    }
    clear();
}

std::string Progress::TimeText(Clock::duration time)
{
    // Truncated to whole seconds: 3723.9 s gives "1:02:03" and 75 s gives "1:15". Minutes are not
    // padded when there are no hours.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time).count();
    const auto h = seconds / 3600;
    const auto m = seconds / 60 % 60;
    const auto s = seconds % 60;
    const auto two = [](long long n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return h > 0 ? std::to_string(h) + ":" + two(m) + ":" + two(s) : std::to_string(m) + ":" + two(s);
}

std::string Progress::LineOf(std::string_view stage, std::optional<double> fraction, Clock::duration elapsed,
                             std::optional<Clock::duration> left, int columns)
{
    std::string line(stage);
    if (fraction) {
        const double f = std::clamp(*fraction, 0.0, 1.0);
        // The bar rounds down: 0.42 fills 8 of the 20 cells (8.4 truncated) and prints 42%. A
        // fraction outside 0…1 is clamped first.
        const int filled = static_cast<int>(f * kBarWidth);
        line += " [" + std::string(static_cast<std::size_t>(filled), '#') +
                std::string(static_cast<std::size_t>(kBarWidth - filled), ' ') + "] " +
                std::to_string(static_cast<int>(f * 100)) + "%";
    }
    line += " " + TimeText(elapsed);
    if (left)
        line += ", about " + TimeText(*left) + " left";
    // The line is cut to one column less than the terminal width, and at least one character is
    // kept even when columns is 0 or 1.
    return CutToColumns(line, std::max(columns - 1, 1));
}

void Progress::setTitleLocked(std::string_view text)
{
    // A file's name may hold anything; the line holds no control character.
    stage_.clear();
    for (const char c : text)
        stage_ += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
}

void Progress::retitle(std::string_view text)
{
    const std::scoped_lock hold(lock_);
    setTitleLocked(text);
    drawLocked();
}

void Progress::stage(std::string_view text)
{
    const std::scoped_lock hold(lock_);
    setTitleLocked(text);
    // Unlike retitle(), this starts a fresh phase: a new clock, no fraction from part(), the
    // tracer counters at zero, and a percent of -1, so the next part() always draws.
    stageStart_ = Clock::now();
    part_.reset();
    percent_ = -1;
    trace_.done.store(0, std::memory_order_relaxed);
    trace_.total.store(0, std::memory_order_relaxed);
    drawLocked();
}

void Progress::part(std::int64_t done, std::int64_t total)
{
    // A total of zero or less is ignored, which also avoids dividing by zero.
    if (total <= 0)
        return;
    const std::scoped_lock hold(lock_);
    part_ = static_cast<double>(done) / static_cast<double>(total);
    // Integer percent: 421 done of 1000 gives 42, and the line is redrawn only when this number
    // changes.
    const int percent = static_cast<int>(done * 100 / total);
    if (percent == percent_)
        return;
    percent_ = percent;
    drawLocked();
}

void Progress::clear()
{
    const std::scoped_lock hold(lock_);
    if (!lineShown_)
        return;
    // A carriage return followed by erase-to-end-of-line moves the cursor back to column 0 and
    // wipes what was there.
    err_ << "\r\x1b[K" << std::flush;
    lineShown_ = false;
}

std::optional<double> Progress::fractionLocked() const
{
    // A fraction from part() takes precedence over the tracer's counters. The counters are used
    // only while no part() has been reported in this phase.
    if (part_)
        return part_;
    const std::int64_t total = trace_.total.load(std::memory_order_relaxed);
    if (total <= 0)
        return std::nullopt;
    return static_cast<double>(trace_.done.load(std::memory_order_relaxed)) / static_cast<double>(total);
}

void Progress::drawLocked()
{
    if (!shown_ || stage_.empty())
        return;
    const auto now = Clock::now();
    const std::optional<double> fraction = fractionLocked();
    std::optional<Clock::duration> left;
    const auto inPhase = now - stageStart_;
    // Time left is the phase time × (1 − f) / f. For example, 10 s at 25% gives 30 s left.
    if (fraction && *fraction >= kLeastFractionForEstimate && inPhase >= kLeastTimeForEstimate)
        // Whole seconds up: "about 0:00 left" would say nothing.
        left = std::chrono::ceil<std::chrono::seconds>(inPhase * (1 - std::min(*fraction, 1.0)) / *fraction);
    // A width callback that returns 0 or less falls back to 80 columns, the same as having no
    // callback.
    const int columns = columns_ ? columns_() : kDefaultColumns;
    err_ << "\r\x1b[K" << LineOf(stage_, fraction, now - start_, left, columns > 0 ? columns : kDefaultColumns)
         << std::flush;
    lineShown_ = true;
}

void Progress::tick(std::stop_token stop)
{
    std::unique_lock hold(lock_);
    while (!stop.stop_requested()) {
        // The predicate is always false, so each wait ends on the 200 ms timeout or on a stop
        // request. The stop token wakes the wait at once when the destructor asks to stop, and
        // lock_ is released while waiting.
        wake_.wait_for(hold, stop, kRedraw, [] { return false; });
        // Only a line already on screen is redrawn, so the ticker draws nothing before the first
        // stage() or after clear() until the next draw.
        if (!stop.stop_requested() && lineShown_)
            drawLocked();
    }
}

} // namespace gyr::cli
