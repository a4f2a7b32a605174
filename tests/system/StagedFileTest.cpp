// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/Errors.h"
#include "system/PathParts.h"
#include "system/SafeFileWrite.h"
#include "system/SaveTemporaries.h"
#include "system/StagedFile.h"

#include "support/Leftovers.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace gyr {
namespace {

namespace fs = std::filesystem;
using test::Entries;
using test::ModeOf;
using test::ReadText;
using test::TempDir;

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

void WriteText(StagedFile& file, const std::string& text)
{
    file.write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// A picture written row by row through a link: the rows wait, private and
// under a name the program recognises, beside the file the link leads to.
TEST(StagedFile, PiecesWaitBesideTheLinkedFileUnderARecognisedNameUntilCommitted)
{
    TempDir dir;
    fs::create_directory(dir / "pics");
    fs::create_directory(dir / "work");
    WriteText(dir / "pics/real.bmp", "old");
    ::chmod((dir / "pics/real.bmp").c_str(), 0640);
    fs::create_symlink("../pics/real.bmp", dir / "work/a.bmp");

    StagedFile file(dir / "work/a.bmp");
    for (const char* row : {"row 1,", "row 2,", "row 3"})
        WriteText(file, row);
    EXPECT_EQ(file.folder(), fs::canonical(dir / "pics").string());
    EXPECT_EQ(FolderOf(file.temporaryPath()), file.folder());
    const std::string temporary = FileNameOf(file.temporaryPath());
    EXPECT_TRUE(IsSaveTemporaryName(temporary)) << temporary;
    EXPECT_EQ(temporary.rfind(".real.bmp.gyrandel3-", 0), 0u) << temporary;
    EXPECT_EQ(ModeOf(file.temporaryPath()), 0600u) << "readable by nobody else until complete";
    EXPECT_EQ(ReadText(dir / "pics/real.bmp"), "old");

    file.commitReplacing();
    EXPECT_EQ(ReadText(dir / "pics/real.bmp"), "row 1,row 2,row 3");
    EXPECT_EQ(ModeOf(dir / "pics/real.bmp"), 0640u);
    EXPECT_EQ(fs::read_symlink(dir / "work/a.bmp"), "../pics/real.bmp");
    EXPECT_EQ(Entries(dir / "pics"), std::set<std::string>{"real.bmp"});
    EXPECT_EQ(Entries(dir / "work"), std::set<std::string>{"a.bmp"});
}

// Like the renaming of a series: whatever stands under the name, a link
// even when it leads nowhere, stays, and the name counts as taken.
TEST(StagedFile, ANewFileNeverTakesANameThatIsTaken)
{
    const struct {
        const char* what;
        std::function<void(const TempDir&)> makeName; // makes work/s.bmp
        int code;
    } cases[] = {
        {"a free name", [](const TempDir&) {}, 0},
        {"a file", [](const TempDir& d) { WriteText(d / "work/s.bmp", "first"); }, 183},
        {"a read-only file",
         [](const TempDir& d) {
             WriteText(d / "work/s.bmp", "first");
             ::chmod((d / "work/s.bmp").c_str(), 0444);
         },
         183},
        {"a folder", [](const TempDir& d) { fs::create_directory(d / "work/s.bmp"); }, 183},
        {"a link to a file in another folder",
         [](const TempDir& d) { fs::create_symlink("../pics/real.bmp", d / "work/s.bmp"); }, 183},
        {"a link to a file in its folder",
         [](const TempDir& d) {
             WriteText(d / "work/other.bmp", "other");
             fs::create_symlink("other.bmp", d / "work/s.bmp");
         },
         183},
        {"a link that leads nowhere",
         [](const TempDir& d) { fs::create_symlink("../pics/missing.bmp", d / "work/s.bmp"); }, 183},
    };
    for (const auto& c : cases) {
        TempDir dir;
        fs::create_directory(dir / "pics");
        fs::create_directory(dir / "work");
        WriteText(dir / "pics/real.bmp", "real");
        c.makeName(dir);
        const std::set<std::string> pics = Entries(dir / "pics");
        const std::set<std::string> work = Entries(dir / "work");
        const bool wasLink = fs::is_symlink(dir / "work/s.bmp");

        int code = 0;
        {
            StagedFile file(dir / "work/s.bmp");
            WriteText(file, "second");
            try {
                file.commitNew();
            } catch (const EInOutError& e) {
                code = e.code();
            }
        }
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_EQ(Entries(dir / "pics"), pics) << c.what << ": nothing written through a link";
        EXPECT_EQ(ReadText(dir / "pics/real.bmp"), "real") << c.what;
        EXPECT_EQ(fs::is_symlink(dir / "work/s.bmp"), wasLink) << c.what;
        if (code == 0) {
            EXPECT_EQ(ReadText(dir / "work/s.bmp"), "second");
            const mode_t mask = ::umask(0);
            ::umask(mask);
            EXPECT_EQ(ModeOf(dir / "work/s.bmp"), 0666 & ~mask);
        } else {
            EXPECT_EQ(Entries(dir / "work"), work) << c.what;
        }
    }
}

// What changes under the name while a large picture is written is asked
// again at the end: the file is then not replaced and no temporary is left.
TEST(StagedFile, ReplacingRefusesWhatStandsUnderTheNameWhenItIsCommitted)
{
    const struct {
        const char* what;
        std::function<void(const std::string&)> change;
        int error;
    } cases[] = {
        {"made read-only", [](const std::string& name) { ::chmod(name.c_str(), 0444); }, EACCES},
        {"a folder now",
         [](const std::string& name) {
             fs::remove(name);
             fs::create_directory(name);
         },
         EISDIR},
        {"a pipe now",
         [](const std::string& name) {
             fs::remove(name);
             ::mkfifo(name.c_str(), 0644);
         },
         EINVAL},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string name = dir / "a.bmp";
        WriteText(name, "old");
        StagedFile file(name);
        WriteText(file, "new");
        c.change(name);
        const std::set<std::string> before = Entries(dir.path());
        try {
            file.commitReplacing();
            ADD_FAILURE() << c.what << ": replaced";
        } catch (const EFCreateError& e) {
            EXPECT_EQ(std::string(e.what()), "ファイル " + name + " を作成できません") << c.what;
            EXPECT_EQ(e.systemError(), c.error) << c.what;
        }
        EXPECT_EQ(Entries(dir.path()), before) << c.what;
    }
}

TEST(StagedFile, AWholeFileNeverReplacesADeviceOrPipe)
{
    TempDir dir;
    const std::string name = dir / "pipe.bmp";
    ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0);
    try {
        WriteFileReplacing(name, std::vector<std::uint8_t>(10, 1));
        ADD_FAILURE() << "a pipe was replaced";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()), "ファイル " + name + " を作成できません");
    }
    struct stat st {};
    ASSERT_EQ(::lstat(name.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"pipe.bmp"});
}

// A folder takes names of up to 255 bytes: the temporary name of a long
// name is shortened, never inside a character.
TEST(StagedFile, ALongNameIsStagedUnderAShortenedName)
{
    TempDir dir;
    std::string longName;
    for (int i = 0; i < 80; ++i)
        longName += "\xE3\x81\x82"; // a three-byte character
    longName += ".bmp";             // 244 bytes
    StagedFile file(dir / longName);
    WriteText(file, "picture");
    std::string kept;
    for (int i = 0; i < 66; ++i)
        kept += "\xE3\x81\x82";
    const std::string temporary = FileNameOf(file.temporaryPath());
    EXPECT_EQ(temporary.rfind("." + kept + ".gyrandel3-", 0), 0u) << temporary;
    EXPECT_TRUE(IsSaveTemporaryName(temporary));
    file.commitReplacing();
    EXPECT_EQ(ReadText(dir / longName), "picture");
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{longName});
}

// Saves of one process, as of a window, that run at once into one folder,
// under one name and under names of their own: each finds its temporary
// file where it left it, however the others tidy, and the leftovers of
// killed writers go.
TEST(StagedFile, ManySavesAtOnceIntoOneFolderAllSucceed)
{
    TempDir dir;
    const std::vector<std::string> leftovers = {test::MakeLeftover(dir.path(), "same.bmp"),
                                                test::MakeLeftover(dir.path(), "gone.bmp")};
    constexpr int kWriters = 8;
    constexpr int kRounds = 6;
    constexpr int kPieces = 20;
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            const std::string name = dir / (w % 2 == 0 ? "same.bmp" : "own" + std::to_string(w) + ".bmp");
            const std::vector<std::uint8_t> piece(1000, static_cast<std::uint8_t>(w));
            for (int round = 0; round < kRounds; ++round) {
                try {
                    StagedFile file(name);
                    for (int i = 0; i < kPieces; ++i) {
                        file.write(piece);
                        std::this_thread::yield();
                    }
                    file.commitReplacing();
                } catch (const PlatformError&) {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_EQ(failures.load(), 0);

    std::set<std::string> expected = {"same.bmp"};
    for (int w = 1; w < kWriters; w += 2)
        expected.insert("own" + std::to_string(w) + ".bmp");
    EXPECT_EQ(Entries(dir.path()), expected);
    const std::vector<std::uint8_t> same = test::ReadBytes(dir / "same.bmp");
    ASSERT_EQ(same.size(), static_cast<std::size_t>(kPieces * 1000));
    EXPECT_EQ(std::count(same.begin(), same.end(), same.front()), kPieces * 1000) << "one writer's file, whole";
}

// An access control list in the system's format: the version, then entries
// of tag, permissions and id.
std::string AccessList(std::initializer_list<std::array<std::uint32_t, 3>> entries)
{
    std::string bytes;
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(2, 4);
    for (const auto& [tag, permissions, id] : entries) {
        put(tag, 2);
        put(permissions, 2);
        put(id, 4);
    }
    return bytes;
}

constexpr std::uint32_t kNoId = 0xFFFFFFFF;
// Owner rw, user 65534 r, group r, mask r, others nothing: mode 0640.
const std::string kReadForNobody =
    AccessList({{0x01, 6, kNoId}, {0x02, 4, 65534}, {0x04, 4, kNoId}, {0x10, 4, kNoId}, {0x20, 0, kNoId}});

std::string AttributeOf(const std::string& path, const char* name)
{
    char value[256];
    const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? std::string() : std::string(value, static_cast<std::size_t>(n));
}

// A save by root leaves a user's file the user's, with its group, its
// access control list and its extended attributes.
TEST(StagedFile, AReplacingFileKeepsOwnerGroupAccessListAndAttributes)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    TempDir dir;
    const std::string name = dir / "owned.bmp";
    WriteText(name, "old");
    ASSERT_EQ(::chown(name.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(name.c_str(), 0640), 0);

    WriteFileReplacing(name, std::vector<std::uint8_t>(10, 1));
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    if (::setxattr(name.c_str(), "system.posix_acl_access", kReadForNobody.data(), kReadForNobody.size(), 0) != 0 ||
        ::setxattr(name.c_str(), "user.comment", "kept", 4, 0) != 0)
        GTEST_SKIP() << "the temporary folder's file system keeps no access control lists or user attributes ("
                     << std::strerror(errno) << ")";
    WriteFileReplacing(name, std::vector<std::uint8_t>(20, 2));
    EXPECT_EQ(AttributeOf(name, "system.posix_acl_access"), kReadForNobody);
    EXPECT_EQ(AttributeOf(name, "user.comment"), "kept");
    EXPECT_EQ(test::ModeOf(name), 0640u);
    EXPECT_EQ(test::ReadBytes(name).size(), 20u);
}

// A file that replaces one without an access control list takes none from
// its folder's default list: the old permissions hold as they were.
TEST(StagedFile, AReplacingFileTakesNoAccessListTheOldOneHadNot)
{
    TempDir dir;
    const std::string name = dir / "plain.bmp";
    WriteText(name, "old");
    ::chmod(name.c_str(), 0600);
    if (::setxattr(dir.path().c_str(), "system.posix_acl_default", kReadForNobody.data(), kReadForNobody.size(), 0) != 0)
        GTEST_SKIP() << "the temporary folder's file system keeps no access control lists (" << std::strerror(errno)
                     << ")";
    WriteFileReplacing(name, std::vector<std::uint8_t>(10, 1));
    EXPECT_EQ(AttributeOf(name, "system.posix_acl_access"), "");
    EXPECT_EQ(test::ModeOf(name), 0600u);
}

} // namespace
} // namespace gyr
