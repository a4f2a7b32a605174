// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The progress line as a terminal shows it: the program runs on a
// pseudo-terminal of its own, so it sees a terminal on standard error.

#include "tools/RenderProgram.h"

#include <gtest/gtest.h>

#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <regex>

namespace gyr {
namespace {

struct TerminalRun {
    int status = -1;
    std::string screen;  // everything the program wrote to the terminal
};

// Runs the program in `folder` on a terminal `columns` wide, with files
// limited to `fileSize` bytes when given (a full disk).
TerminalRun OnTerminal(const std::vector<std::string>& args, const std::string& folder, int columns,
                       std::optional<rlim_t> fileSize = std::nullopt)
{
    test::child_detail::ArgumentVector argv(GYR_RENDER_PROGRAM, args);
    winsize size{};
    size.ws_row = 24;
    size.ws_col = static_cast<unsigned short>(columns);
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, &size);
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0)
            ::_exit(126);
        if (fileSize) {
            const rlimit limit{*fileSize, *fileSize};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execv(GYR_RENDER_PROGRAM, argv.data());
        ::_exit(127);
    }
    TerminalRun run;
    if (child < 0)
        return run;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(terminal, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;  // the program closed the terminal: EIO
        run.screen.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(terminal);
    int status = 0;
    if (::waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

// The lines drawn, each after its "\r\x1b[K".
std::vector<std::string> DrawnLines(const std::string& screen)
{
    std::vector<std::string> lines;
    const std::string mark = "\r\x1b[K";
    for (std::size_t at = screen.find(mark); at != std::string::npos;) {
        const std::size_t next = screen.find(mark, at + mark.size());
        lines.push_back(screen.substr(at + mark.size(), next == std::string::npos ? std::string::npos
                                                                                  : next - at - mark.size()));
        at = next;
    }
    return lines;
}

// Every format shows its phases on one line, redrawn in place and never
// wider than the terminal, and takes the line away at the end.
TEST(ProgressOnATerminal, EveryFormatRedrawsOneLineAndTakesItAway)
{
    const struct {
        const char* output;
        std::vector<std::string> args;
        std::vector<std::string> phases;
    } cases[] = {
        {"big.png", {"--g1", "17", "--g2", "143", "--g3", "144", "--size", "1200x900"}, {"drawing", "writing"}},
        {"big.bmp", {"--sample", "10", "--slow", "20", "--size", "640x480"}, {"drawing", "writing"}},
        // Vector pictures are traced fast: a figure of many cycles keeps
        // the tracer busy long enough for the line to show its bar.
        {"big.svg", {"--g1", "101", "--g2", "37", "--g3", "89"}, {"drawing"}},
        {"big.pdf", {"--g1", "17", "--g2", "143", "--g3", "144"}, {"drawing", "writing"}},
        {"big.gif", {"--sample", "10", "--size", "160x120", "--animate", "draw", "--frames", "20"},
         {"tracing", "drawing frame 1/20", "drawing frame 20/20", "writing"}},
    };
    test::TempDir dir;
    constexpr int kColumns = 72;
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", c.output});
        const TerminalRun run = OnTerminal(args, dir.path().string(), kColumns);
        ASSERT_EQ(run.status, 0) << c.output << ": " << run.screen;
        EXPECT_EQ(run.screen.find('\n'), std::string::npos) << c.output << ": the line never scrolls";
        EXPECT_TRUE(run.screen.ends_with("\r\x1b[K")) << c.output << ": the line is taken away at the end";
        const std::vector<std::string> lines = DrawnLines(run.screen);
        // A bar and a percentage, the time taken: "big.png: drawing [###  ] 15% 0:01".
        const std::regex withBar(std::string(c.output) + ": [a-z0-9/ ]+ \\[[# ]{20}\\] [0-9]{1,3}% [0-9]+:[0-9]{2}(, about [0-9]+:[0-9]{2} left)?");
        bool barShown = false;
        for (const std::string& line : lines) {
            EXPECT_LT(line.size(), static_cast<std::size_t>(kColumns)) << line;
            barShown = barShown || std::regex_match(line, withBar);
        }
        EXPECT_TRUE(barShown) << c.output << ": " << run.screen;
        for (const std::string& phase : c.phases) {
            const std::string shown = std::string(c.output) + ": " + phase;
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(shown); }))
                << shown << " in " << run.screen;
        }
    }
}

TEST(ProgressOnATerminal, QuietShowsNothingAndAnErrorComesOnAClearedLine)
{
    test::TempDir dir;
    const TerminalRun quiet = OnTerminal({"--quiet", "--sample", "10", "--slow", "20", "-o", "a.svg"}, dir.path().string(), 80);
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.screen, "");

    // A picture that cannot be written, found out once it is drawn: the
    // progress line is taken away before the error line.
    const TerminalRun failed = OnTerminal({"--g1", "17", "--g2", "143", "--g3", "144", "--size", "1200x900", "-o", "a.png"},
                                          dir.path().string(), 80, 4096);
    EXPECT_EQ(failed.status, 2);
    EXPECT_NE(failed.screen.find("a.png: drawing"), std::string::npos) << failed.screen;
    EXPECT_TRUE(failed.screen.ends_with("\r\x1b[Kgyrandel3-render: cannot write a.png: File too large\r\n"))
        << failed.screen;
}

TEST(ProgressOnATerminal, ABatchShowsOneLineForItselfAndItsSummary)
{
    test::TempDir dir;
    std::ofstream(dir / "jobs.txt") << "--size 64x48 -o a.png\n--g1 7\n--size 64x48 -o b.png\n";
    const TerminalRun run = OnTerminal({"--batch", "jobs.txt", "-j", "1"}, dir.path().string(), 80);
    EXPECT_EQ(run.status, 2);
    const std::vector<std::string> lines = DrawnLines(run.screen);
    ASSERT_FALSE(lines.empty()) << run.screen;
    EXPECT_TRUE(lines.front().starts_with("batch: 0 of 3 done, ")) << run.screen;
    EXPECT_NE(run.screen.find("\r\x1b[Kgyrandel3-render: jobs.txt:2: --g1 must be 10..144, got 7\r\n"), std::string::npos)
        << run.screen;
    const std::string summary = run.screen.substr(run.screen.rfind("\r\x1b[K") + 4);
    EXPECT_TRUE(summary.starts_with("gyrandel3-render: batch: 2 of 3 jobs done, 1 failed (jobs.txt:2) in ")) << summary;
    EXPECT_TRUE(summary.ends_with(" s\r\n")) << summary;
    EXPECT_NE(run.screen.find("batch: 2 of 3 done, 1 running [#############       ] 66% "), std::string::npos)
        << run.screen;
}

} // namespace
} // namespace gyr
