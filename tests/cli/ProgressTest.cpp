// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Progress.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gyr::cli {
namespace {

using namespace std::chrono_literals;
using Clock = Progress::Clock;

TEST(Progress, TheLineShowsThePhaseABarTheTimeAndWhatIsLeft)
{
    const struct {
        std::optional<double> fraction;
        Clock::duration elapsed;
        std::optional<Clock::duration> left;
        int columns;
        std::string line;
    } cases[] = {
        {std::nullopt, 7s, std::nullopt, 80, "poster.png: drawing 0:07"},
        {0.0, 0s, std::nullopt, 80, "poster.png: drawing [                    ] 0% 0:00"},
        {0.42, 72s, 100s, 80, "poster.png: drawing [########            ] 42% 1:12, about 1:40 left"},
        {1.0, 3723s, 0s, 80, "poster.png: drawing [####################] 100% 1:02:03, about 0:00 left"},
        {1.7, 1s, std::nullopt, 80, "poster.png: drawing [####################] 100% 0:01"},
        {-0.5, 1s, std::nullopt, 80, "poster.png: drawing [                    ] 0% 0:01"},
        {0.5, 1s, 1s, 31, "poster.png: drawing [#########"},
        {0.5, 1s, 1s, 1, "p"},
    };
    // In the cut cases, 30 characters remain at 31 columns and one character at 1 column.
    for (const auto& c : cases)
        EXPECT_EQ(Progress::LineOf("poster.png: drawing", c.fraction, c.elapsed, c.left, c.columns), c.line);
    // Four columns keep the three characters of "été", whose é's take two bytes each.
    EXPECT_EQ(Progress::LineOf("\xC3\xA9t\xC3\xA9.png", std::nullopt, 0s, std::nullopt, 4), "\xC3\xA9t\xC3\xA9")
        << "cut between characters, not inside one";
}

// Each change of the whole percentage redraws the line in place; a new
// phase starts again from nothing known; the line goes at the end.
TEST(Progress, OnATerminalEachStepRedrawsOneLineThatGoesAtTheEnd)
{
    std::ostringstream err;
    {
        // The third argument reports a terminal 60 columns wide.
        Progress progress(err, true, [] { return 60; });
        // The new line in the title comes out as ?, which keeps the progress on one line.
        progress.stage("a\nb.png: drawing");
        for (int row = 1; row <= 4; ++row)
            progress.part(row, 4);
        progress.part(4, 4);
        progress.stage("a\nb.png: writing");
    }
    const std::string text = err.str();
    for (const char* line : {"\r\x1b[Ka?b.png: drawing 0:00", "\r\x1b[Ka?b.png: drawing [#####               ] 25% 0:00",
                             "\r\x1b[Ka?b.png: drawing [####################] 100% 0:00",
                             "\r\x1b[Ka?b.png: writing 0:00"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in " << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << "never a new line";
    // part(4, 4) is called twice, but 100% appears only once.
    EXPECT_EQ(text.find("100%", text.find("100%") + 1), std::string::npos) << "an unchanged percentage is not drawn again";
    EXPECT_TRUE(text.ends_with("\r\x1b[K")) << text;
}

TEST(Progress, NothingIsShownWhereNoTerminalIsWatching)
{
    std::ostringstream err;
    {
        Progress progress(err, false);
        progress.stage("x: drawing");
        progress.part(1, 2);
        // Even setting the tracer's counters and clearing writes nothing.
        progress.trace().total = 10;
        progress.clear();
    }
    EXPECT_EQ(err.str(), "");
}

// The tracer's counters give the fraction of a phase that reports none
// itself.
TEST(Progress, TheTracersCountersGiveTheFraction)
{
    std::ostringstream err;
    Progress progress(err, true);
    progress.stage("x: drawing");
    // With no fraction from part, done / total = 50 / 200 gives 25%, five cells; retitle redraws
    // the line under its new title.
    progress.trace().total = 200;
    progress.trace().done = 50;
    progress.retitle("x: drawing, half");
    EXPECT_NE(err.str().find("x: drawing, half [#####               ] 25%"), std::string::npos) << err.str();
    progress.stage("x: writing");
    EXPECT_EQ(progress.trace().total, 0) << "a new phase counts afresh";
}

} // namespace
} // namespace gyr::cli
