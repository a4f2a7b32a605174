// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's picture files as users meet them: names that are links,
// runs that are interrupted or killed, and what those leave behind.

#include "tools/RenderProgram.h"

#include "system/SaveTemporaries.h"

#include "support/RunningChild.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

namespace gyr {
namespace {

namespace fs = std::filesystem;
using test::EntriesOf;
using test::ModeOf;
using test::ReadText;

using OutputFiles = test::ProgramInFolder;

TEST_F(OutputFiles, AnOutputThatIsALinkReplacesTheFileItLeadsToAndStaysALink)
{
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links; // name in work/, link text
    } cases[] = {
        {"a link into another folder", {{"a.bmp", "../pics/real.bmp"}}},
        {"a chain of links", {{"a.bmp", "b.bmp"}, {"b.bmp", "../pics/real.bmp"}}},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir.path() / "pics");
        fs::remove_all(dir.path() / "work");
        fs::create_directory(dir.path() / "pics");
        fs::create_directory(dir.path() / "work");
        std::ofstream(dir / "pics/real.bmp") << "old";
        ::chmod((dir / "pics/real.bmp").c_str(), 0640);
        std::vector<std::string> linkNames;
        for (const auto& [name, text] : c.links) {
            fs::create_symlink(text, dir / ("work/" + name));
            linkNames.push_back(name);
        }

        const test::ChildResult r = run({"-o", "work/a.bmp", "--size", "640x480"});
        EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
        EXPECT_EQ(test::ReadBytes(dir / "pics/real.bmp").size(), 921654u) << c.what;
        EXPECT_EQ(ModeOf(dir / "pics/real.bmp"), 0640u) << c.what;
        EXPECT_EQ(EntriesOf(dir.path() / "pics"), std::vector<std::string>{"real.bmp"}) << c.what;
        EXPECT_EQ(EntriesOf(dir.path() / "work"), linkNames) << c.what;
        for (const auto& [name, text] : c.links)
            EXPECT_EQ(fs::read_symlink(dir / ("work/" + name)), text) << c.what;
    }
}

TEST_F(OutputFiles, AnOutputThatMayNotBeReplacedIsRefusedBeforeAnyWork)
{
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    // Run as an ordinary user, for whom a folder without write permission
    // refuses new files; the other folders are open to everyone.
    ::chmod(dir.path().c_str(), 0777);
    fs::create_directory(dir.path() / "pics");
    ::chmod((dir / "pics").c_str(), 0777);
    fs::create_directory(dir.path() / "pics/folder.bmp");
    std::ofstream(dir / "pics/readonly.bmp") << "old";
    ::chmod((dir / "pics/readonly.bmp").c_str(), 0444);
    fs::create_directory(dir.path() / "locked");
    std::ofstream(dir / "locked/real.bmp") << "old";
    ::chmod((dir / "locked/real.bmp").c_str(), 0666);
    ::chmod((dir / "locked").c_str(), 0555);
    ASSERT_EQ(::mkfifo((dir / "pipe.bmp").c_str(), 0666), 0);
    for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
             {"dangling.bmp", "pics/missing.bmp"},
             {"loop1.bmp", "loop2.bmp"},
             {"loop2.bmp", "loop1.bmp"},
             {"folder.bmp", "pics/folder.bmp"},
             {"readonly.bmp", "pics/readonly.bmp"},
             {"locked.bmp", "locked/real.bmp"},
         })
        fs::create_symlink(text, dir / name);
    const std::string here = fs::canonical(dir.path()).string();
    const std::vector<std::string> before = EntriesOf(dir.path());

    const struct {
        const char* name;
        std::string line;
    } cases[] = {
        {"dangling.bmp", "-o must name a file or a link to one, got dangling.bmp, a link that leads nowhere "
                         "(No such file or directory)"},
        {"loop1.bmp", "-o must name a file or a link to one, got loop1.bmp, a link that leads nowhere "
                      "(Too many levels of symbolic links)"},
        {"folder.bmp", "-o must name a file, got folder.bmp, a link to " + here + "/pics/folder.bmp, which is a folder"},
        {"readonly.bmp", "-o must name a file that may be replaced, got readonly.bmp, a link to " + here +
                             "/pics/readonly.bmp, which is read-only"},
        {"locked.bmp", "-o must name a file in a folder that takes new files, got locked.bmp, a link to " + here +
                           "/locked/real.bmp (Permission denied)"},
        {"pipe.bmp", "-o must name a file, got pipe.bmp, which is not a regular file (-o - writes to standard output)"},
    };
    test::ChildOptions asNobody;
    asNobody.user = std::pair{nobody->pw_uid, nobody->pw_gid};
    for (const auto& c : cases) {
        const test::ChildResult r = run({"-o", c.name}, asNobody);
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_EQ(r.err, "gyrandel3-render: " + c.line + "\n");
        EXPECT_EQ(EntriesOf(dir.path()), before) << c.name;
    }
    EXPECT_EQ(EntriesOf(dir.path() / "pics"), (std::vector<std::string>{"folder.bmp", "readonly.bmp"}));
    EXPECT_TRUE(fs::is_empty(dir.path() / "pics/folder.bmp"));
    EXPECT_EQ(ReadText(dir / "pics/readonly.bmp"), "old");
    EXPECT_EQ(EntriesOf(dir.path() / "locked"), std::vector<std::string>{"real.bmp"});
    EXPECT_EQ(ReadText(dir / "locked/real.bmp"), "old");
    EXPECT_EQ(fs::read_symlink(dir / "dangling.bmp"), "pics/missing.bmp");
}

// As the window's series renames: a link under a numbered name takes the
// name, even one that leads nowhere, and nothing is written through it.
TEST_F(OutputFiles, ASeriesNeverWritesThroughALinkUnderANumberedName)
{
    const struct {
        const char* what;
        std::string name;
        std::string text;
        int written; // pictures before it
    } cases[] = {
        {"a link to a file", "S110038020_1000000.bmp", "pics/real.bmp", 0},
        {"a link that leads nowhere", "S110038020_1000002.bmp", "pics/missing.bmp", 2},
    };
    for (const auto& c : cases) {
        test::TempDir here;
        fs::create_directory(here.path() / "pics");
        std::ofstream(here / "pics/real.bmp") << "old";
        fs::create_symlink(c.text, here / c.name);
        test::ChildOptions options;
        options.directory = here.path().string();
        const test::ChildResult r = test::RunRender({"--series", "colour", "--size", "64x48"}, options);
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(r.err, "gyrandel3-render: " + c.name + ": I/O エラー (183)\n") << c.what;
        std::vector<std::string> expected{"pics"};
        for (int v = 0; v < c.written; ++v)
            expected.push_back("S110038020_100000" + std::to_string(v) + ".bmp");
        expected.push_back(c.name);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(EntriesOf(here.path()), expected) << c.what;
        EXPECT_EQ(fs::read_symlink(here / c.name), c.text) << c.what;
        EXPECT_EQ(EntriesOf(here.path() / "pics"), std::vector<std::string>{"real.bmp"}) << c.what;
        EXPECT_EQ(ReadText(here / "pics/real.bmp"), "old") << c.what;
    }
}

// The program's temporary files in a folder, by name.
std::vector<std::string> TemporariesIn(const fs::path& folder)
{
    std::vector<std::string> found;
    for (const std::string& name : EntriesOf(folder))
        if (IsSaveTemporaryName(name))
            found.push_back(name);
    return found;
}

// Starts a long drawing into big.bmp and stops it with the signal once it
// is writing; returns the signal that ended it.
int StopWhileWriting(const fs::path& folder, int signalNumber)
{
    test::RunningChild program(GYR_RENDER_PROGRAM,
                               {"--g1", "17", "--g2", "143", "--g3", "144", "--slow", "100", "--size", "640x480",
                                "-o", "big.bmp"},
                               folder.string());
    while (TemporariesIn(folder).empty()) {
        if (!program.running()) {
            ADD_FAILURE() << "the program ended before its file appeared";
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Past making its file (microseconds) and far from done (seconds).
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return program.stop(signalNumber);
}

// An interrupted run (Ctrl+C, logging out) removes its temporary file; a
// killed one cannot, but leaves it under a name the program knows, and the
// next run that writes into that folder removes it, and only such files.
TEST_F(OutputFiles, AnInterruptedRunLeavesNothingAndAKilledRunsFileGoesWithTheNextRun)
{
    std::ofstream(dir / "big.bmp") << "old";
    EXPECT_EQ(StopWhileWriting(dir.path(), SIGTERM), SIGTERM);
    EXPECT_EQ(EntriesOf(dir.path()), std::vector<std::string>{"big.bmp"});

    EXPECT_EQ(StopWhileWriting(dir.path(), SIGKILL), SIGKILL);
    const std::vector<std::string> leftovers = TemporariesIn(dir.path());
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_EQ(leftovers[0].rfind(".big.bmp.gyrandel3-", 0), 0u) << leftovers[0];
    EXPECT_EQ(ReadText(dir / "big.bmp"), "old");

    // Not the program's, or not here: these stay.
    fs::create_directory(dir.path() / "elsewhere");
    std::ofstream(dir / "elsewhere/.e.bmp.gyrandel3-k3J9aQ") << "left over elsewhere";
    std::ofstream(dir / ".big.bmp.k3J9aQ") << "another program's";
    fs::create_symlink("elsewhere/.e.bmp.gyrandel3-k3J9aQ", dir / ".l.bmp.gyrandel3-LINK00");
    for (const char* name : {"elsewhere/.e.bmp.gyrandel3-k3J9aQ", ".big.bmp.k3J9aQ", ".l.bmp.gyrandel3-LINK00"})
        test::MakeOld(dir / name);
    const test::ChildResult next = run({"-o", "small.png", "--size", "64x48"});
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(EntriesOf(dir.path()), (std::vector<std::string>{".big.bmp.k3J9aQ", ".l.bmp.gyrandel3-LINK00",
                                                               "big.bmp", "elsewhere", "small.png"}));
    EXPECT_EQ(EntriesOf(dir.path() / "elsewhere"), std::vector<std::string>{".e.bmp.gyrandel3-k3J9aQ"});

    // A series tidies the folder it writes into.
    const std::string stale = dir / "elsewhere/.e.bmp.gyrandel3-k3J9aQ";
    const test::ChildResult series = run({"--series", "colour", "--size", "64x48", "--out-dir", "elsewhere"});
    EXPECT_EQ(series.status, 0) << series.err;
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_EQ(EntriesOf(dir.path() / "elsewhere").size(), 20u);
}

} // namespace
} // namespace gyr
