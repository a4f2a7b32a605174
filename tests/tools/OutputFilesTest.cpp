// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's picture files as users meet them: names that are links,
// runs that are interrupted or killed, and what those leave behind.

#include "tools/RenderProgram.h"

#include "system/SaveTemporaries.h"

#include "support/Leftovers.h"
#include "support/PngFile.h"
#include "support/RunningChild.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <utility>

namespace gyr {
namespace {

namespace fs = std::filesystem;
using test::EntriesOf;
using test::MakeLeftover;
using test::ModeOf;
using test::ReadText;
using test::TemporariesIn;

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
    {
        const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string socketPath = dir / "socket.bmp";
        ASSERT_LT(socketPath.size(), sizeof address.sun_path);
        std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
        ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(listening);
    }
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
        {"socket.bmp", "-o must name a file, got socket.bmp, which is not a regular file (-o - writes to standard "
                       "output)"},
        {"missing/a.bmp", "-o must name a file in an existing folder, got missing/a.bmp"},
        {"p\nq/a.bmp", "-o must name a file in an existing folder, got p?q/a.bmp"},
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

// As the window's series: a link under a numbered name takes the name,
// even one that leads nowhere, and nothing is written through it. The taken
// name is found before any picture is drawn, wherever it stands in the
// series, so the series writes nothing at all.
TEST_F(OutputFiles, ASeriesNeverWritesThroughALinkUnderANumberedName)
{
    const struct {
        const char* what;
        std::string name;
        std::string text;
    } cases[] = {
        {"a link to a file", "S110038020_1000000.bmp", "pics/real.bmp"},
        {"a link that leads nowhere", "S110038020_1000002.bmp", "pics/missing.bmp"},
        {"the last name", "S110038020_1000019.bmp", "pics/real.bmp"},
    };
    for (const auto& c : cases) {
        test::TempDir here;
        fs::create_directory(here.path() / "pics");
        std::ofstream(here / "pics/real.bmp") << "old";
        fs::create_symlink(c.text, here / c.name);
        test::ChildOptions options;
        options.directory = here.path().string();
        const test::ChildResult r = test::RunRender({"--series", "colour", "--size", "64x48"}, options);
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_EQ(r.err, "gyrandel3-render: --out-dir must be a folder without the series' names, got ., which has " +
                             c.name + " (a series never replaces a file)\n")
            << c.what;
        EXPECT_EQ(EntriesOf(here.path()), (std::vector<std::string>{c.name, "pics"})) << c.what;
        EXPECT_EQ(fs::read_symlink(here / c.name), c.text) << c.what;
        EXPECT_EQ(EntriesOf(here.path() / "pics"), std::vector<std::string>{"real.bmp"}) << c.what;
        EXPECT_EQ(ReadText(here / "pics/real.bmp"), "old") << c.what;
    }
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
    const std::string elsewhere = MakeLeftover(dir.path() / "elsewhere", "e.bmp", "left over elsewhere");
    std::ofstream(dir / ".big.bmp.k3J9aQ") << "another program's";
    std::ofstream(dir / ".photo.jpg.gyrandel3-backup") << "the user's";
    // A link whose name carries the number of the file it leads to.
    struct stat target {};
    ASSERT_EQ(::stat((dir / ("elsewhere/" + elsewhere)).c_str(), &target), 0);
    const std::string link = SaveTemporaryName("l.bmp", target.st_ino);
    fs::create_symlink("elsewhere/" + elsewhere, dir / link);
    const test::ChildResult next = run({"-o", "small.png", "--size", "64x48"});
    EXPECT_EQ(next.status, 0) << next.err;
    std::vector<std::string> expected{".big.bmp.k3J9aQ", ".photo.jpg.gyrandel3-backup", link, "big.bmp", "elsewhere",
                                      "small.png"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(EntriesOf(dir.path()), expected);
    EXPECT_EQ(EntriesOf(dir.path() / "elsewhere"), std::vector<std::string>{elsewhere});

    // A series tidies the folder it writes into.
    const std::string stale = dir / ("elsewhere/" + elsewhere);
    const test::ChildResult series = run({"--series", "colour", "--size", "64x48", "--out-dir", "elsewhere"});
    EXPECT_EQ(series.status, 0) << series.err;
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_EQ(EntriesOf(dir.path() / "elsewhere").size(), 20u);
}

// The width and height in a PNG file's header.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = test::ReadBytes(path);
    const auto at = [&](std::size_t i) {
        return bytes.size() < i + 4 ? 0u
                                    : (std::uint32_t{bytes[i]} << 24 | std::uint32_t{bytes[i + 1]} << 16 |
                                       std::uint32_t{bytes[i + 2]} << 8 | bytes[i + 3]);
    };
    return {at(16), at(20)};
}

// Waits until the running program's temporary file for name is in the
// folder; false when the program ended first.
bool WaitForTemporary(test::RunningChild& program, const fs::path& folder, const std::string& name)
{
    const std::string start = "." + name + ".gyrandel3-";
    for (;;) {
        for (const std::string& temporary : TemporariesIn(folder))
            if (temporary.rfind(start, 0) == 0)
                return true;
        if (!program.running())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

const std::vector<std::string> kLargestFigure = {"--g1", "17", "--g2", "143", "--g3", "144"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The report's reproduction: a poster being drawn, and a small picture
// saved into the same folder meanwhile. Both runs succeed.
TEST_F(OutputFiles, ASmallPictureSavedWhileAPosterIsDrawnLeavesThePosterItsFile)
{
    test::TempDir logs;
    test::RunningChild poster(GYR_RENDER_PROGRAM, With(kLargestFigure, {"--size", test::kPosterSize, "-o", "big.png"}),
                              dir.path().string(), logs / "poster");
    ASSERT_TRUE(WaitForTemporary(poster, dir.path(), "big.png"));
    const test::ChildResult small = run({"--size", "64x48", "-o", "small.png"});
    EXPECT_EQ(small.status, 0) << small.err;
    EXPECT_EQ(poster.wait(), 0) << ReadText(logs / "poster");
    EXPECT_EQ(entries(), (std::vector<std::string>{"big.png", "small.png"}));
    EXPECT_EQ(PngSize(dir / "big.png"), test::kPosterSides);
    EXPECT_EQ(PngSize(dir / "small.png"), std::pair(64u, 48u));
}

// Many writers at once in one folder, under one name and under names of
// their own, a series among them; some are killed part-way. Every writer
// that was not killed succeeds with a whole file, and the killed ones'
// leftovers are gone after the next save.
TEST_F(OutputFiles, ManyWritersAtOnceAllSucceedAndTheKilledOnesLeftoversGoWithTheNextSave)
{
    test::TempDir logs;
    const std::vector<std::vector<std::string>> survivors = {
        {"--sample", "3", "-o", "same.png"},
        {"--sample", "5", "-o", "same.png"},
        {"--sample", "7", "--size", "1024x768", "-o", "same.png"},
        {"--sample", "9", "-o", "own.bmp"},
        {"--sample", "11", "-o", "own.svg"},
        {"--series", "colour", "--size", "64x48", "--format", "png"},
        With(kLargestFigure, {"--size", "640x480", "-o", "largest.png"}),
    };
    const auto killedArgs = [](int k) {
        return With(kLargestFigure, {"--slow", "100", "--size", "640x480", "-o", "killed" + std::to_string(k) + ".bmp"});
    };
    std::vector<std::unique_ptr<test::RunningChild>> running;
    for (std::size_t i = 0; i < survivors.size(); ++i)
        running.push_back(std::make_unique<test::RunningChild>(GYR_RENDER_PROGRAM, survivors[i], dir.path().string(),
                                                               logs / std::to_string(i)));
    for (int k = 0; k < 3; ++k) {
        test::RunningChild killed(GYR_RENDER_PROGRAM, killedArgs(k), dir.path().string());
        ASSERT_TRUE(WaitForTemporary(killed, dir.path(), "killed" + std::to_string(k) + ".bmp"));
        EXPECT_EQ(killed.stop(SIGKILL), SIGKILL);
    }
    for (std::size_t i = 0; i < running.size(); ++i)
        EXPECT_EQ(running[i]->wait(), 0) << survivors[i][1] << ": " << ReadText(logs / std::to_string(i));

    // One more killed once the others are done, so a leftover surely waits.
    {
        test::RunningChild killed(GYR_RENDER_PROGRAM, killedArgs(3), dir.path().string());
        ASSERT_TRUE(WaitForTemporary(killed, dir.path(), "killed3.bmp"));
        EXPECT_EQ(killed.stop(SIGKILL), SIGKILL);
    }
    const std::vector<std::string> leftovers = TemporariesIn(dir.path());
    EXPECT_FALSE(leftovers.empty());
    for (const std::string& leftover : leftovers)
        EXPECT_EQ(leftover.rfind(".killed", 0), 0u) << leftover << " is no killed writer's";

    const test::ChildResult next = run({"--size", "64x48", "-o", "next.png"});
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_TRUE(TemporariesIn(dir.path()).empty());
    const std::pair<std::uint32_t, std::uint32_t> same = PngSize(dir / "same.png");
    EXPECT_TRUE(same == std::pair(800u, 600u) || same == std::pair(1024u, 768u));
    EXPECT_EQ(test::ReadPng(dir / "same.png").has_value(), true) << "a whole picture";
    EXPECT_EQ(test::ReadBytes(dir / "own.bmp").size(), 1440054u);
    EXPECT_EQ(ReadText(dir / "own.svg").substr(ReadText(dir / "own.svg").size() - 7), "</svg>\n");
    EXPECT_EQ(PngSize(dir / "largest.png"), std::pair(640u, 480u));
    EXPECT_EQ(entries().size(), 4u + 20u + 1u) << "the pictures, the series and next.png";
}

// Root, in a sticky folder that everyone may write (as /tmp), follows no
// link that another user put there, and leaves a user's file the user's;
// an ordinary user is held to the same rule.
TEST_F(OutputFiles, NoStrangersLinkInASharedFolderIsFollowedAndAUsersFileStaysTheirs)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "files and links of other users are made as root";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    ::chmod(dir.path().c_str(), 01777);
    fs::create_directory(dir.path() / "private");
    std::ofstream(dir / "private/secret") << "root's";
    ::chmod((dir / "private/secret").c_str(), 0600);
    const std::string secret = fs::canonical(dir / "private/secret").string();
    const auto link = [&](const std::string& text, const std::string& name, uid_t owner) {
        fs::create_symlink(text, dir / name);
        ASSERT_EQ(::lchown((dir / name).c_str(), owner, owner), 0);
    };
    link(secret, "evil.png", nobody->pw_uid);
    link(fs::canonical(dir / "private").string(), "evil-folder", nobody->pw_uid);
    link(secret, "strangers.png", 1234);

    test::ChildOptions asNobody;
    asNobody.user = std::pair{nobody->pw_uid, nobody->pw_gid};
    const struct {
        std::string name;
        bool asNobody;
    } refused[] = {{"evil.png", false}, {"evil-folder/secret.png", false}, {"strangers.png", true}};
    for (const auto& c : refused) {
        const test::ChildResult r = run({"-o", c.name, "--size", "64x48"}, c.asNobody ? asNobody : test::ChildOptions{});
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_EQ(r.err, "gyrandel3-render: -o must not lead through another user's link in a shared folder, got " +
                             c.name +
                             " (in a sticky folder that everyone may write, such as /tmp, only the user's own links "
                             "and the folder owner's are followed)\n")
            << c.name;
    }
    EXPECT_EQ(ReadText(secret), "root's");
    EXPECT_EQ(EntriesOf(dir.path() / "private"), std::vector<std::string>{"secret"});

    // Root's own link is followed.
    link(secret, "mine.png", 0);
    EXPECT_EQ(run({"-o", "mine.png", "--size", "64x48"}).status, 0);
    EXPECT_EQ(PngSize(secret), std::pair(64u, 48u));

    std::ofstream(dir / "owned.png") << "a user's";
    ASSERT_EQ(::chown((dir / "owned.png").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ::chmod((dir / "owned.png").c_str(), 0640);
    EXPECT_EQ(run({"-o", "owned.png", "--size", "64x48"}).status, 0);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "owned.png").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, nobody->pw_uid);
    EXPECT_EQ(st.st_gid, nobody->pw_gid);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(PngSize(dir / "owned.png"), std::pair(64u, 48u));
}

// A name too long, a missing folder or a taken series name stop the run
// before the figure is drawn: nothing is written, and a figure that takes
// minutes to draw takes no time to refuse.
TEST_F(OutputFiles, WhatWouldStopTheWritingIsFoundBeforeAnyDrawing)
{
    const std::vector<std::string> slowFigure = With(kLargestFigure, {"--slow", "100"});
    const std::vector<std::string> seriesArgs = With(slowFigure, {"--series", "colour", "--format", "svg"});
    const std::string names = run(With(seriesArgs, {"--name"})).out;
    const std::string last = names.substr(names.rfind('\n', names.size() - 2) + 1, 22);
    std::ofstream(dir / last) << "taken";

    const std::string tooLong(256, 'p');
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {With(slowFigure, {"-o", tooLong + ".svg"}),
         "-o must name a file whose name the system takes (255 bytes a name, 4095 a path), got " +
             std::string(80, 'p') + "..."},
        {With(slowFigure, {"-o", "missing/a.svg"}), "-o must name a file in an existing folder, got missing/a.svg"},
        {seriesArgs,
         "--out-dir must be a folder without the series' names, got ., which has " + last +
             " (a series never replaces a file)"},
    };
    for (const auto& c : cases) {
        const test::ChildResult r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.err, "gyrandel3-render: " + c.message + "\n");
        EXPECT_EQ(entries(), std::vector<std::string>{last});
    }
}

// A path with a newline or other control characters is shown as option
// values are: the error stays one line.
TEST_F(OutputFiles, OutputErrorsShowThePathOnOneLine)
{
    test::ChildOptions fullDisk;
    fullDisk.fileSizeLimit = 4096;
    const struct {
        std::vector<std::string> args;
        test::ChildOptions options;
        std::string message;
    } cases[] = {
        {{"-o", "no\ndir/p.png"}, {}, "-o must name a file in an existing folder, got no?dir/p.png"},
        {{"--series", "colour", "--out-dir", "a\nb"}, {}, "--out-dir must be an existing folder, got a?b"},
        {{"-o", "new\nline.bmp"}, fullDisk, "cannot write new?line.bmp: File too large"},
        {{"-o", "tab\tdir\x1b/"}, {}, "-o must end in .bmp, .png, .svg or .pdf (or --format must say the format), "
                                       "got tab?dir?/"},
    };
    for (const auto& c : cases) {
        const test::ChildResult r = run(c.args, c.options);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.err, "gyrandel3-render: " + c.message + "\n");
    }
    EXPECT_TRUE(entries().empty());
}

// Devices and pipes take the picture as it comes, with no file staged
// beside them; their format comes from --format. A folder is called one.
TEST_F(OutputFiles, DevicesAndPipesTakeThePictureDirectly)
{
    const test::ChildResult null = run({"-o", "/dev/null", "--format", "png"});
    EXPECT_EQ(null.status, 0) << null.err;
    const test::ChildResult animation = run({"--animate", "colour", "--size", "32x24", "-o", "/dev/null", "--format", "gif"});
    EXPECT_EQ(animation.status, 0) << animation.err;

    const test::ChildResult piped = run({"--sample", "4", "-o", "/dev/stdout", "--format", "png"});
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, run({"--sample", "4", "-o", "-", "--format", "png"}).out);
    EXPECT_EQ(piped.out.substr(1, 3), "PNG");

    ASSERT_EQ(::mkfifo((dir / "pipe.bmp").c_str(), 0644), 0);
    std::string read;
    std::thread reader([&] { read = ReadText(dir / "pipe.bmp"); });
    const test::ChildResult fifo = run({"-o", "pipe.bmp", "--size", "64x48"});
    reader.join();
    EXPECT_EQ(fifo.status, 0) << fifo.err;
    EXPECT_EQ(read.size(), 54u + 64 * 3 * 48);
    EXPECT_EQ(entries(), std::vector<std::string>{"pipe.bmp"});

    fs::create_directory(dir.path() / "sub");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } refused[] = {
        {{"-o", "/dev/null"}, "--format must be given for -o /dev/null, a device or pipe (bmp, png, svg or pdf)"},
        {{"--animate", "draw", "-o", "/dev/null"}, "--format must be given for -o /dev/null, a device or pipe (gif, webp, mp4 or webm)"},
        {{"-o", "sub"}, "-o must name a file, got sub, which is a folder"},
        {{"-o", "sub", "--format", "png"}, "-o must name a file, got sub, which is a folder"},
    };
    for (const auto& c : refused) {
        const test::ChildResult r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.err, "gyrandel3-render: " + c.message + "\n");
    }
    EXPECT_TRUE(fs::is_empty(dir.path() / "sub"));
}

// Under a limit on its memory, a PDF of the largest figure says what the
// memory went to: the page's strokes, not the size of a picture.
TEST_F(OutputFiles, RunningOutOfMemorySaysWhatRanOut)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
    test::ChildOptions limited;
    limited.addressSpaceLimit = rlim_t{400} << 20;
    const test::ChildResult r = run(With(kLargestFigure, {"-o", "largest.pdf"}), limited);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "gyrandel3-render: not enough memory for the strokes of the PDF page (7413121 points)\n");
    EXPECT_TRUE(entries().empty());
}

} // namespace
} // namespace gyr
