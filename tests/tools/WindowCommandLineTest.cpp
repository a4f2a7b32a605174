// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's --help and --version: printed without a window,
// and without a display to show one on.

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace gyr {
namespace {

TEST(WindowCommandLine, HelpAndVersionPrintAndEndWithoutADisplay)
{
    // Neither a display nor Qt's offscreen platform: the window could not
    // open, so an answer proves that none was tried.
    test::ChildOptions noDisplay;
    noDisplay.environment = {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=xcb"};
    const struct {
        std::vector<std::string> args;
        std::string start;
    } cases[] = {
        {{"--version"}, "gyrandel3 1.0\n"},
        {{"--help"}, "Usage: gyrandel3 [QT-OPTION...]\nOpens the Gyrandel 3 Gears window"},
        {{"-style", "fusion", "--help"}, "Usage: gyrandel3"},
        {{"--version", "--help"}, "gyrandel3 1.0\n"},
    };
    for (const auto& c : cases) {
        const test::ChildResult r = test::RunChild(GYR_WINDOW_PROGRAM, c.args, noDisplay);
        EXPECT_EQ(r.status, 0) << ::testing::PrintToString(c.args) << r.err;
        EXPECT_TRUE(r.out.starts_with(c.start)) << r.out;
        EXPECT_EQ(r.err, "") << ::testing::PrintToString(c.args);
    }
    const test::ChildResult help = test::RunChild(GYR_WINDOW_PROGRAM, {"--help"}, noDisplay);
    for (const char* mention : {"--help", "--version", "-platform", "gyrandel3-render"})
        EXPECT_NE(help.out.find(mention), std::string::npos) << mention;

    // After "--" the window's arguments are not its options: it tries to
    // open, and without a display it cannot.
    const test::ChildResult afterEnd = test::RunChild(GYR_WINDOW_PROGRAM, {"--", "--help"}, noDisplay);
    EXPECT_NE(afterEnd.status, 0);
    EXPECT_EQ(afterEnd.out, "");
}

} // namespace
} // namespace gyr
