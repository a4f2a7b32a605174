// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/Errors.h"
#include "system/ExistingFile.h"
#include "system/LockedTemporary.h"
#include "system/OpenFile.h"
#include "system/SafeFileWrite.h"
#include "system/SaveTemporaries.h"
#include "system/StagedFile.h"
#include "system/WriterLock.h"

#include "support/BmpFile.h"
#include "support/FullDisk.h"
#include "support/Leftovers.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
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
using test::MakeLeftover;
using test::ReadBytes;
using test::TempDir;

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

const std::vector<std::uint8_t> kPicture(3000, 7);

ino_t InodeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_ino;
}

TEST(SaveTemporaries, TheNumberInTheNameIsReadExactly)
{
    const struct {
        const char* name;
        ino_t inode; // 0: not a numbered temporary name
    } cases[] = {
        {".S110038020_10000.bmp.gyrandel3-10952785", 10952785},
        {".a.gyrandel3-1", 1},
        {".a.bmp.gyrandel3-18446744073709551615", 18446744073709551615u},
        {".a.gyrandel3-x.gyrandel3-12", 12},
        {"S110038020_10000.bmp.gyrandel3-123", 0},  // not hidden
        {".gyrandel3-123", 0},                      // no name of a file
        {".a.bmp.gyrandel3-", 0},                   // no number
        {".a.bmp.gyrandel3-0123", 0},               // not as the program writes numbers
        {".a.bmp.gyrandel3-0", 0},
        {".a.bmp.gyrandel3-12a", 0},
        {".a.bmp.gyrandel3-18446744073709551616", 0}, // past any inode number
        {".photo.jpg.gyrandel3-backup", 0},         // someone's file that merely looks alike
        {".a.bmp.gyrandel3-k3J9aQ", 0},             // earlier runs' pattern: proves nothing
        {".a.bmp.gyrandel3-new-Ab12cZ", 0},         // the name of the moment before numbering
        {".a.bmp.gyrandel2-123", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        const auto inode = InodeInTemporaryName(c.name);
        EXPECT_EQ(inode.value_or(0), c.inode) << '"' << c.name << '"';
        EXPECT_EQ(IsSaveTemporaryName(c.name), c.inode != 0) << '"' << c.name << '"';
    }
    EXPECT_EQ(SaveTemporaryName("a.bmp", 42), ".a.bmp.gyrandel3-42");
    EXPECT_EQ(InodeInTemporaryName(SaveTemporaryName("a.bmp", 42)), 42u);
}

// Both ways to the numbered name: the file is locked before it carries
// the number, private to its owner, and nothing else stays in the folder.
TEST(SaveTemporaries, ATemporaryFileIsLockedAndCarriesItsOwnNumber)
{
    for (const TemporaryNaming naming : {TemporaryNaming::WithoutNameFirst, TemporaryNaming::WithName}) {
        const char* what = naming == TemporaryNaming::WithName ? "with a name first" : "without a name first";
        TempDir dir;
        const OpenFile folder(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        LockedTemporary made;
        ASSERT_EQ(MakeLockedTemporary(folder.get(), "a.bmp", made, naming), 0) << what;
        EXPECT_EQ(Entries(dir.path()), std::set<std::string>{made.name}) << what;
        EXPECT_EQ(InodeInTemporaryName(made.name), InodeOf(dir / made.name)) << what;
        EXPECT_EQ(made.name.rfind(".a.bmp.gyrandel3-", 0), 0u) << what;
        EXPECT_EQ(test::ModeOf(dir / made.name), 0600u) << what;

        const OpenFile other(::open((dir / made.name).c_str(), O_RDONLY | O_CLOEXEC));
        EXPECT_FALSE(WriterIsGone(other.get())) << what << ": the writer holds it";
        made.file.close();
        EXPECT_TRUE(WriterIsGone(other.get())) << what << ": the writer let it go";
    }
}

// A save killed part-way (here by the file-size signal, which the system
// delivers like a kill) leaves its temporary file; the next save into that
// folder removes it, since no writer holds it any more.
TEST(SaveTemporaries, AKilledSaveLeavesALeftoverThatTheNextSaveRemoves)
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
    EXPECT_EQ(InodeInTemporaryName(leftover), InodeOf(dir / leftover)) << leftover;
    EXPECT_EQ(leftover.rfind(".S110038020_10000.bmp.gyrandel3-", 0), 0u) << leftover;

    WriteFileReplacing(dir / "other.bmp", kPicture);
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"S110038020_10000.bmp", "other.bmp"}));
}

// Only what the program can prove is its own leftover goes: a numbered
// file that is this user's, has no other name and no writer. A live
// writer's file stays however old it is, and so does every look-alike.
TEST(SaveTemporaries, TidyingRemovesOnlyLeftoversItCanProve)
{
    TempDir dir;
    fs::create_directory(dir / "pics");
    fs::create_directory(dir / "elsewhere");
    const fs::path pics = dir.path() / "pics";
    const auto at = [&](const std::string& name) { return dir / ("pics/" + name); };

    const std::set<std::string> stale = {MakeLeftover(pics, "a.bmp"), MakeLeftover(pics, "b.bmp")};
    std::set<std::string> kept = {".photo.jpg.gyrandel3-backup", ".a.bmp.gyrandel3-k3J9aQ", ".a.bmp.gyrandel3-1",
                                  ".x.bmp.gyrandel3-new-Ab12cZ"};
    for (const auto& name : kept)
        WriteText(at(name), "someone's");

    // A writer still at work, in this very process.
    const std::string live = MakeLeftover(pics, "live.bmp");
    const OpenFile writer(::open(at(live).c_str(), O_RDWR | O_CLOEXEC));
    ASSERT_EQ(LockForWriting(writer.get()), 0);
    test::MakeOld(at(live));
    kept.insert(live);

    // A link and a folder under numbered names, and a leftover with a
    // second name.
    const std::string target = MakeLeftover(dir.path() / "elsewhere", "t.bmp", "not ours to remove");
    const std::string link = SaveTemporaryName("l.bmp", InodeOf(dir / ("elsewhere/" + target)));
    fs::create_symlink(dir / ("elsewhere/" + target), at(link));
    fs::create_directory(at("making-a-folder"));
    const std::string folder = SaveTemporaryName("d.bmp", InodeOf(at("making-a-folder")));
    fs::rename(at("making-a-folder"), at(folder));
    const std::string twice = MakeLeftover(pics, "h.bmp");
    fs::create_hard_link(at(twice), dir / "elsewhere/kept-by-the-user");
    kept.insert({link, folder, twice});
    if (::geteuid() == 0) {
        const std::string foreign = MakeLeftover(pics, "f.bmp", "theirs");
        ASSERT_EQ(::chown(at(foreign).c_str(), 65534, 65534), 0);
        kept.insert(foreign);
    }

    WriteFileReplacing(at("new.bmp"), kPicture);

    std::set<std::string> expected = kept;
    expected.insert("new.bmp");
    EXPECT_EQ(Entries(pics), expected);
    EXPECT_TRUE(fs::exists(dir / ("elsewhere/" + target)));
    EXPECT_TRUE(fs::is_symlink(at(link)));
}

TEST(SaveTemporaries, OnlyTheFolderSavedIntoIsTidied)
{
    TempDir dir;
    fs::create_directory(dir / "other");
    const std::string stale = MakeLeftover(dir.path() / "other", "a.bmp");
    WriteFileReplacing(dir / "a.bmp", kPicture);
    EXPECT_TRUE(fs::exists(dir / ("other/" + stale)));
}

// A link leads a replacing save into another folder, but tidying stays out
// of it; a series never follows the link at all, and tidies its own folder.
TEST(SaveTemporaries, ALinkNeverLeadsTheTidyingIntoAnotherFolder)
{
    for (const ExistingFile existing : {ExistingFile::Replace, ExistingFile::Keep}) {
        const char* what = existing == ExistingFile::Replace ? "replacing" : "a series";
        TempDir dir;
        fs::create_directory(dir / "pics");
        fs::create_directory(dir / "work");
        WriteText(dir / "pics/real.bmp", "old");
        fs::create_symlink("../pics/real.bmp", dir / "work/a.bmp");
        const std::string there = MakeLeftover(dir.path() / "pics", "x.bmp");
        const std::string here = MakeLeftover(dir.path() / "work", "y.bmp");

        const StagedFile file(dir / "work/a.bmp", existing);
        EXPECT_TRUE(fs::exists(dir / ("pics/" + there))) << what;
        if (existing == ExistingFile::Keep) {
            EXPECT_EQ(file.folder(), dir / "work") << what;
            EXPECT_FALSE(fs::exists(dir / ("work/" + here))) << what;
            EXPECT_EQ(Entries(dir / "pics"), (std::set<std::string>{"real.bmp", there})) << what;
        } else {
            EXPECT_EQ(file.folder(), fs::canonical(dir / "pics").string()) << what;
            EXPECT_TRUE(fs::exists(dir / ("work/" + here))) << what;
        }
    }
}

} // namespace
} // namespace gyr
