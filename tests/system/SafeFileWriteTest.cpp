// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/Errors.h"
#include "system/SafeFileWrite.h"

#include "support/BmpFile.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace gyr {
namespace {

namespace fs = std::filesystem;
using test::Entries;
using test::ModeOf;
using test::ReadBytes;
using test::TempDir;

// Byte i is first + 7i, wrapping past 255, so Bytes(3, 1) is 1, 8, 15. Calls with different first
// values give different content, which lets a test tell old data from new.
std::vector<std::uint8_t> Bytes(std::size_t count, std::uint8_t first)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(first + i * 7);
    return bytes;
}

TEST(SafeFileWrite, CreatesANewFileWithTheUsualPermissions)
{
    TempDir dir;
    const std::string name = dir / "a.bmp";
    const auto bytes = Bytes(1000, 1);
    WriteFileReplacing(name, bytes);
    EXPECT_EQ(ReadBytes(name), bytes);
    // Checking the whole folder shows that no temporary file was left beside the picture.
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"a.bmp"});
    // umask cannot be read without setting it, so it is set to 0 and put straight back. A new file
    // gets 0666 minus the mask, for example 0644 under mask 022.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(ModeOf(name), 0666 & ~mask);
}

TEST(SafeFileWrite, ReplacesAnExistingFileAndKeepsItsPermissions)
{
    TempDir dir;
    const std::string name = dir / "a.bmp";
    // The first content is longer than the second (5000 against 300 bytes), so any tail left over
    // from the old file would show in the comparison.
    WriteFileReplacing(name, Bytes(5000, 1));
    ::chmod(name.c_str(), 0640);
    const auto second = Bytes(300, 9);
    WriteFileReplacing(name, second);
    EXPECT_EQ(ReadBytes(name), second);
    // The replacement keeps the old file's 0640 rather than taking the default mode.
    EXPECT_EQ(ModeOf(name), 0640u);
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"a.bmp"});
}

TEST(SafeFileWrite, RefusesWhatCannotBeCreatedWithTheCreationError)
{
    TempDir dir;
    fs::create_directory(dir / "dir.bmp");
    const auto old = Bytes(10, 3);
    WriteFileReplacing(dir / "readonly.bmp", old);
    ::chmod((dir / "readonly.bmp").c_str(), 0444);

    // A directory, a read-only file and a name in a missing folder are refused for every user,
    // root included.
    std::vector<std::string> refused = {"dir.bmp", "readonly.bmp", "missing/a.bmp"};
    if (::geteuid() != 0) {
        // A privileged user may write into any directory.
        fs::create_directory(dir / "locked");
        ::chmod((dir / "locked").c_str(), 0555);
        refused.push_back("locked/a.bmp");
    }
    for (const auto& relative : refused) {
        const std::string name = dir / relative;
        // Each refusal must be the creation error, whose message names the full path.
        try {
            WriteFileReplacing(name, Bytes(100, 0));
            ADD_FAILURE() << relative << ": written";
        } catch (const EFCreateError& e) {
            EXPECT_EQ(std::string(e.what()), "ファイル " + name + " を作成できません");
        }
    }
    // Nothing was written into the refused places, and the read-only file still holds its old
    // bytes.
    EXPECT_TRUE(fs::is_directory(dir / "dir.bmp"));
    EXPECT_TRUE(fs::is_empty(dir / "dir.bmp"));
    EXPECT_EQ(ReadBytes(dir / "readonly.bmp"), old);
    std::set<std::string> expected = {"dir.bmp", "readonly.bmp"};
    if (::geteuid() != 0) {
        EXPECT_TRUE(fs::is_empty(dir / "locked"));
        expected.insert("locked");
    }
    EXPECT_EQ(Entries(dir.path()), expected);
}

TEST(SafeFileWrite, RelativeNamesAddressTheCurrentDirectory)
{
    TempDir dir;
    const fs::path before = fs::current_path();
    // The write uses a bare name, so it must land in the current directory, which is restored
    // before the checks.
    fs::current_path(dir.path());
    const auto bytes = Bytes(64, 5);
    WriteFileReplacing("plain.bmp", bytes);
    fs::current_path(before);
    EXPECT_EQ(ReadBytes(dir / "plain.bmp"), bytes);
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"plain.bmp"});
}

TEST(SafeFileWrite, AWriteFailingPartWayKeepsTheOldFileAndLeavesNoTemporary)
{
    TempDir dir;
    const std::string name = dir / "a.bmp";
    const auto old = Bytes(500, 2);
    WriteFileReplacing(name, old);

    // The lambda returns this when the write fails with the expected error, 1 when the message
    // differs, and 0 when the write went through.
    constexpr int kWriteError = 10;
    // 100000 bytes cannot fit under the 4096-byte file-size limit, so the write fails part-way
    // through.
    const int outcome = test::RunWithFileSizeLimit(4096, [&] {
        try {
            WriteFileReplacing(name, Bytes(100000, 4));
        } catch (const EWriteError& e) {
            return std::string(e.what()) == "ストリームへの書き込みエラー" ? kWriteError : 1;
        }
        return 0;
    });
    EXPECT_EQ(outcome, kWriteError);
    // The old picture is untouched, and no partly written temporary file stays in the folder.
    EXPECT_EQ(ReadBytes(name), old);
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"a.bmp"});
}

// A picture name that is a link: the link stays and the file it leads to
// takes the new picture, written beside it in its own folder.
TEST(SafeFileWrite, ALinkedNameReplacesTheFileAtTheEndOfItsLinks)
{
    // In each case work/a.bmp leads to pics/real.bmp, either directly, through other links, or
    // through the linked folder. Link text starting with '@' has the '@' replaced by the temporary
    // folder's path, which makes the link absolute.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links; // name in work/, link text
    } cases[] = {
        {"a link into another folder", {{"a.bmp", "../pics/real.bmp"}}},
        {"a chain of links", {{"a.bmp", "b.bmp"}, {"b.bmp", "@/pics/real.bmp"}}},
        {"a link through a linked folder", {{"a.bmp", "../linked/real.bmp"}}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        fs::create_directory(dir / "pics");
        fs::create_directory(dir / "work");
        fs::create_directory_symlink("pics", dir / "linked");
        // The mode is then set to 0640 rather than the default, so the check can show that the
        // file at the end of the links keeps its own mode.
        WriteFileReplacing(dir / "pics/real.bmp", Bytes(700, 1));
        ::chmod((dir / "pics/real.bmp").c_str(), 0640);
        for (const auto& [name, text] : c.links)
            fs::create_symlink(text[0] == '@' ? dir.path().string() + text.substr(1) : text, dir / ("work/" + name));

        const auto picture = Bytes(900, 5);
        WriteFileReplacing(dir / "work/a.bmp", picture);

        // The new picture lands in the file the links lead to, and pics holds no temporary file
        // afterwards.
        EXPECT_EQ(ReadBytes(dir / "pics/real.bmp"), picture) << c.what;
        EXPECT_EQ(ModeOf(dir / "pics/real.bmp"), 0640u) << c.what;
        EXPECT_EQ(Entries(dir / "pics"), std::set<std::string>{"real.bmp"}) << c.what;
        std::set<std::string> linkNames;
        for (const auto& [name, text] : c.links) {
            linkNames.insert(name);
            // Each link is still a link and has not been replaced by a regular file.
            EXPECT_TRUE(fs::is_symlink(dir / ("work/" + name))) << c.what << ": " << name;
        }
        EXPECT_EQ(Entries(dir / "work"), linkNames) << c.what;
    }
}

TEST(SafeFileWrite, ALinkThatLeadsNowhereWritableGivesTheCreationErrorAndChangesNothing)
{
    TempDir dir;
    fs::create_directory(dir / "pics");
    fs::create_directory(dir / "pics/folder.bmp");
    const auto old = Bytes(50, 3);
    WriteFileReplacing(dir / "pics/readonly.bmp", old);
    ::chmod((dir / "pics/readonly.bmp").c_str(), 0444);
    // A dangling link, a loop, a link to a folder, one to a read-only file and one to a device
    // each lead nowhere a picture may be written.
    std::vector<std::pair<std::string, std::string>> links = {
        {"dangling.bmp", "pics/missing.bmp"}, {"loop1.bmp", "loop2.bmp"},      {"loop2.bmp", "loop1.bmp"},
        {"folder.bmp", "pics/folder.bmp"},    {"readonly.bmp", "pics/readonly.bmp"}, {"null.bmp", "/dev/null"},
    };
    if (::geteuid() != 0) {
        // A privileged user may write into any folder.
        fs::create_directory(dir / "locked");
        WriteFileReplacing(dir / "locked/real.bmp", old);
        ::chmod((dir / "locked").c_str(), 0555);
        links.emplace_back("locked.bmp", "locked/real.bmp");
    }
    for (const auto& [name, text] : links)
        fs::create_symlink(text, dir / name);
    // The folder's entries before any write, so the final check shows that no temporary or new
    // file was left behind.
    const std::set<std::string> before = Entries(dir.path());

    for (const auto& [name, text] : links) {
        const std::string path = dir / name;
        try {
            WriteFileReplacing(path, Bytes(100, 0));
            ADD_FAILURE() << name << ": written";
        } catch (const EFCreateError& e) {
            EXPECT_EQ(std::string(e.what()), "ファイル " + path + " を作成できません");
        }
        // The link still holds its original text.
        EXPECT_EQ(fs::read_symlink(path), text) << name;
    }
    EXPECT_EQ(Entries(dir.path()), before);
    // The dangling link did not bring pics/missing.bmp into being.
    EXPECT_EQ(Entries(dir / "pics"), (std::set<std::string>{"folder.bmp", "readonly.bmp"}));
    EXPECT_TRUE(fs::is_empty(dir / "pics/folder.bmp"));
    EXPECT_EQ(ReadBytes(dir / "pics/readonly.bmp"), old);
    if (::geteuid() != 0) {
        EXPECT_EQ(ReadBytes(dir / "locked/real.bmp"), old);
        EXPECT_EQ(Entries(dir / "locked"), std::set<std::string>{"real.bmp"});
    }
}

// A replacement gives the name a new file; another hard link of the old
// file keeps the old content.
TEST(SafeFileWrite, AnotherHardLinkKeepsTheOldContent)
{
    TempDir dir;
    const auto old = Bytes(80, 2);
    WriteFileReplacing(dir / "a.bmp", old);
    fs::create_hard_link(dir / "a.bmp", dir / "b.bmp");
    const auto picture = Bytes(90, 4);
    WriteFileReplacing(dir / "a.bmp", picture);
    EXPECT_EQ(ReadBytes(dir / "a.bmp"), picture);
    EXPECT_EQ(ReadBytes(dir / "b.bmp"), old);
}

// What would refuse the file is found before any work, with the error the
// writing itself would raise: the window's messages for a file that cannot
// be created and for a taken series name.
TEST(SafeFileWrite, ChecksBeforeTheWorkGiveTheWritingsErrors)
{
    TempDir dir;
    fs::create_directory(dir / "dir.bmp");
    WriteFileReplacing(dir / "taken.bmp", Bytes(10, 1));
    fs::create_symlink("missing.bmp", dir / "dangling.bmp");
    // With ".bmp" added, this gives a name of 260 characters.
    const std::string tooLong(256, 'p');
    // With Replace, an existing file may be taken over but a folder may not. With Keep, any
    // existing entry, even a folder or a dangling link, gives code 183. A name that is too long,
    // or one in a missing folder, gives the creation error either way.
    const struct {
        std::string name;
        ExistingFile existing;
        const char* error; // "create", "183" or "" for none
    } cases[] = {
        {"new.bmp", ExistingFile::Replace, ""},
        {"taken.bmp", ExistingFile::Replace, ""},
        {"dir.bmp", ExistingFile::Replace, "create"},
        {tooLong + ".bmp", ExistingFile::Replace, "create"},
        {"missing/a.bmp", ExistingFile::Replace, "create"},
        {"new.bmp", ExistingFile::Keep, ""},
        {"taken.bmp", ExistingFile::Keep, "183"},
        {"dir.bmp", ExistingFile::Keep, "183"},
        {"dangling.bmp", ExistingFile::Keep, "183"},
        {tooLong + ".bmp", ExistingFile::Keep, "create"},
        {"missing/a.bmp", ExistingFile::Keep, "create"},
    };
    for (const auto& c : cases) {
        const std::string name = dir / c.name;
        std::string error;
        try {
            CheckFileWriting(name, c.existing);
        } catch (const EFCreateError& e) {
            error = "create";
            EXPECT_EQ(std::string(e.what()), "ファイル " + name + " を作成できません");
        } catch (const EInOutError& e) {
            error = std::to_string(e.code());
        }
        // Only the first 20 characters of the name go into the failure message, which keeps the
        // 260-character case readable.
        EXPECT_EQ(error, c.error) << c.name.substr(0, 20) << (c.existing == ExistingFile::Keep ? " kept" : "");
    }
    // The checks create nothing: the folder holds only what the test itself made.
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"dangling.bmp", "dir.bmp", "taken.bmp"}));
}

TEST(SafeFileWrite, AFileThatMustTakeAFreeNameNeverReplacesOne)
{
    TempDir dir;
    const auto first = Bytes(10, 1);
    WriteWholeFile(dir / "s.bmp", first, ExistingFile::Keep);
    EXPECT_EQ(ReadBytes(dir / "s.bmp"), first);
    try {
        // The taken name raises code 183, and the first file keeps its content.
        WriteWholeFile(dir / "s.bmp", Bytes(20, 2), ExistingFile::Keep);
        ADD_FAILURE() << "replaced";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.code(), 183);
    }
    EXPECT_EQ(ReadBytes(dir / "s.bmp"), first);
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"s.bmp"});
}

// Root replaces no file through a link that another user made in a shared
// folder: the window's Save shows that the file cannot be created.
TEST(SafeFileWrite, AStrangersLinkInASharedFolderIsNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "links of another user are made as root";
    TempDir dir;
    fs::create_directory(dir / "shared");
    ::chmod((dir / "shared").c_str(), 01777);
    const auto secret = Bytes(30, 9);
    WriteFileReplacing(dir / "secret", secret);
    ::chmod((dir / "secret").c_str(), 0600);
    // The target was made private to its owner just above, so the test shows whether root writes
    // through the link.
    const std::string link = dir / "shared/evil.bmp";
    fs::create_symlink(dir / "secret", link);
    // The link now belongs to user 65534 and sits in a sticky folder that everyone may write.
    ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
    try {
        WriteFileReplacing(link, Bytes(100, 0));
        ADD_FAILURE() << "written through the link";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()), "ファイル " + link + " を作成できません");
        // The refusal carries EACCES as its system error.
        EXPECT_EQ(e.systemError(), EACCES);
    }
    EXPECT_EQ(ReadBytes(dir / "secret"), secret);
    // The refused write leaves no temporary file in either folder.
    EXPECT_EQ(Entries(dir / "shared"), std::set<std::string>{"evil.bmp"});
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"secret", "shared"}));

    // Root's own link there is followed.
    fs::remove(link);
    // Made by root, the link now belongs to the writing user, so it is followed and the file it
    // leads to is replaced.
    fs::create_symlink(dir / "secret", link);
    WriteFileReplacing(link, Bytes(40, 3));
    EXPECT_EQ(ReadBytes(dir / "secret"), Bytes(40, 3));
}

} // namespace
} // namespace gyr
