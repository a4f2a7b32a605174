// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/Errors.h"
#include "system/SafeFileWrite.h"
#include "system/SaveTemporaries.h"

#include "support/BmpFile.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace gyr {
namespace {

namespace fs = std::filesystem;
using test::Entries;
using test::MakeOld;
using test::ReadBytes;
using test::TempDir;

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

const std::vector<std::uint8_t> kPicture(3000, 7);

TEST(SaveTemporaries, TheNamePatternIsMatchedExactly)
{
    const struct {
        const char* name;
        bool ours;
    } cases[] = {
        {".S110038020_10000.bmp.gyrandel3-Ab12cZ", true},
        {".a.gyrandel3-000000", true},
        {"S110038020_10000.bmp.gyrandel3-Ab12cZ", false}, // not hidden
        {".gyrandel3-Ab12cZ", false},                     // no name of a file
        {".a.bmp.gyrandel3-Ab12c", false},                // too short a unique part
        {".a.bmp.gyrandel3-Ab12cZ9", false},              // too long
        {".a.bmp.gyrandel3-Ab1_cZ", false},               // not a character mkstemp writes
        {".a.bmp.gyrandel3-Ab12cZ.bmp", false},
        {".a.bmp.gyrandel2-Ab12cZ", false},
        {".a.bmp.Ab12cZ", false},                         // another program's temporary file
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSaveTemporaryName(c.name), c.ours) << '"' << c.name << '"';
}

// A save killed part-way (here by the file-size signal, which the system
// delivers like a kill) leaves its temporary file; the next run of the
// program removes it the next time it saves into that folder.
TEST(SaveTemporaries, AKilledSaveLeavesARecognisedFileThatALaterRunRemoves)
{
    TempDir dir;
    const std::string name = dir / "S110038020_10000.bmp";
    WriteFileReplacing(name, kPicture);

    const test::ChildEnd end = test::RunInChildWithFileSizeLimit(8192, test::FileSizeSignal::Default, [&] {
        WriteFileReplacing(name, std::vector<std::uint8_t>(100000, 1));
        return 0;
    });
    ASSERT_FALSE(end.exited);
    EXPECT_EQ(end.signal, SIGXFSZ);
    EXPECT_EQ(ReadBytes(name), kPicture);

    std::set<std::string> entries = Entries(dir.path());
    ASSERT_EQ(entries.size(), 2u);
    entries.erase("S110038020_10000.bmp");
    const std::string leftover = *entries.begin();
    EXPECT_TRUE(IsSaveTemporaryName(leftover)) << leftover;
    EXPECT_EQ(leftover.rfind(".S110038020_10000.bmp.gyrandel3-", 0), 0u) << leftover;

    // Written during this run: it may be a save of another window still
    // going on, so it stays.
    WriteFileReplacing(dir / "other.bmp", kPicture);
    EXPECT_TRUE(fs::exists(dir / leftover));

    MakeOld(dir / leftover);
    WriteFileReplacing(dir / "other.bmp", kPicture);
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"S110038020_10000.bmp", "other.bmp"}));
}

TEST(SaveTemporaries, TidyingRemovesOnlyOldRegularFilesOfTheProgramsOwnInTheSavedFolder)
{
    TempDir dir;
    fs::create_directory(dir / "pics");
    fs::create_directory(dir / "elsewhere");
    const auto at = [&](const std::string& name) { return dir / ("pics/" + name); };

    const std::string stale = ".a.bmp.gyrandel3-k3J9aQ";
    const std::string staleTwo = ".b.bmp.gyrandel3-000000";
    std::set<std::string> kept = {
        ".a.bmp.gyrandel3-Fresh1",  // written during this run
        ".a.bmp.k3J9aQ",            // not the pattern
        ".a.bmp.gyrandel3-k3J9aQ7", // not exactly the pattern
        "a.bmp.gyrandel3-k3J9aQ",   // not hidden
        ".l.bmp.gyrandel3-LINK00",  // a link of that name
        ".d.bmp.gyrandel3-DIR000",  // a folder of that name
    };
    for (const auto& name : {stale, staleTwo})
        WriteText(at(name), "left over");
    for (const auto& name : kept)
        if (name != ".l.bmp.gyrandel3-LINK00" && name != ".d.bmp.gyrandel3-DIR000")
            WriteText(at(name), "someone's");
    const std::string linkTarget = dir / "elsewhere/.t.bmp.gyrandel3-TARGET";
    WriteText(linkTarget, "not ours to remove");
    fs::create_symlink(linkTarget, at(".l.bmp.gyrandel3-LINK00"));
    fs::create_directory(at(".d.bmp.gyrandel3-DIR000"));
    if (::geteuid() == 0) {
        const std::string foreign = ".f.bmp.gyrandel3-OTHER0"; // another user's
        WriteText(at(foreign), "theirs");
        ASSERT_EQ(::chown(at(foreign).c_str(), 65534, 65534), 0);
        kept.insert(foreign);
    }
    for (const auto& name : kept)
        if (name != ".a.bmp.gyrandel3-Fresh1")
            MakeOld(at(name));
    MakeOld(at(stale));
    MakeOld(at(staleTwo));
    MakeOld(linkTarget);

    WriteFileReplacing(at("new.bmp"), kPicture);

    std::set<std::string> expected = kept;
    expected.insert("new.bmp");
    EXPECT_EQ(Entries(dir / "pics"), expected);
    EXPECT_TRUE(fs::exists(linkTarget));
    EXPECT_TRUE(fs::is_symlink(at(".l.bmp.gyrandel3-LINK00")));
}

TEST(SaveTemporaries, OnlyTheFolderSavedIntoIsTidied)
{
    TempDir dir;
    fs::create_directory(dir / "other");
    const std::string stale = dir / "other/.a.bmp.gyrandel3-k3J9aQ";
    WriteText(stale, "left over");
    MakeOld(stale);
    WriteFileReplacing(dir / "a.bmp", kPicture);
    EXPECT_TRUE(fs::exists(stale));
}

} // namespace
} // namespace gyr
