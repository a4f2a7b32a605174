// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/Errors.h"
#include "system/FileRename.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gyr {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder of its own under the system temporary directory, and the folder is
// removed again afterwards.
class FileRename : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "gyr-rename-XXXXXX").string();
        // mkdtemp fills in the XXXXXX inside the buffer itself, so dir_ is taken from pattern only
        // after the call has succeeded.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        // Write permission is given back first because ARefusingDirectoryGivesCodeFive leaves the
        // folder read-only, and remove_all could not delete its entries otherwise.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    void write(const char* name, const std::string& text) const { std::ofstream(path(name)) << text; }
    std::string read(const char* name) const
    {
        std::ifstream in(path(name));
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Turns the outcome of RenameNoReplace into a number: the EInOutError code, or 0 when the
    // rename succeeds.
    int codeOf(const char* from, const char* to) const
    {
        try {
            RenameNoReplace(path(from), path(to));
        } catch (const EInOutError& e) {
            return e.code();
        }
        return 0;
    }

    fs::path dir_;
};

TEST_F(FileRename, MovesTheFileToTheNewName)
{
    write("old.bmp", "picture");
    EXPECT_EQ(codeOf("old.bmp", "new.bmp"), 0);
    EXPECT_FALSE(fs::exists(path("old.bmp")));
    EXPECT_EQ(read("new.bmp"), "picture");
}

TEST_F(FileRename, AnExistingNewNameIsNeverReplaced)
{
    write("old.bmp", "second");
    write("new.bmp", "first");
    fs::create_directory(path("dir.bmp"));
    // An existing file and an existing directory both stop the rename with code 183, and neither
    // name is touched.
    EXPECT_EQ(codeOf("old.bmp", "new.bmp"), 183);
    EXPECT_EQ(codeOf("old.bmp", "dir.bmp"), 183);
    EXPECT_EQ(read("new.bmp"), "first");
    EXPECT_EQ(read("old.bmp"), "second");
    // Code 183 has no message of its own, so its text is the generic form with the number in it.
    EXPECT_STREQ(EInOutError(183).what(), "I/O エラー (183)");
}

TEST_F(FileRename, AMissingOldNameGivesCodeTwo)
{
    EXPECT_EQ(codeOf("absent.bmp", "new.bmp"), 2);
    EXPECT_FALSE(fs::exists(path("new.bmp")));
}

TEST_F(FileRename, ARefusingDirectoryGivesCodeFive)
{
    write("old.bmp", "picture");
    // The folder may now be read and entered but not written, so no entry can be added or removed.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    // Root may change any directory, so the rename runs in a child that has
    // given up root for an ordinary user.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is dropped before the user, since after setuid the process may no longer
        // change it. Exit status 99 marks a failed drop so that it cannot pass for code 5.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(99);
        // _exit ends the child without running the test framework's exit handlers, and the I/O
        // code travels back as the exit status.
        _exit(codeOf("old.bmp", "new.bmp"));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 5);
    EXPECT_TRUE(fs::exists(path("old.bmp")));
}

TEST(InOutCode, SystemErrorsMapOntoTheKnownCodes)
{
    EXPECT_EQ(InOutCodeOf(EEXIST), 183);
    EXPECT_EQ(InOutCodeOf(ENOENT), 2);
    // EACCES and EPERM both map to 5. An error with no mapping, such as EXDEV, passes through as
    // its own number and takes the generic message.
    EXPECT_EQ(InOutCodeOf(EACCES), 5);
    EXPECT_EQ(InOutCodeOf(EPERM), 5);
    EXPECT_EQ(InOutCodeOf(EMFILE), 4);
    EXPECT_EQ(InOutCodeOf(ENOSPC), 101);
    EXPECT_EQ(InOutCodeOf(EXDEV), EXDEV);
    EXPECT_STREQ(EInOutError(InOutCodeOf(EXDEV)).what(), ("I/O エラー (" + std::to_string(EXDEV) + ")").c_str());
}

} // namespace
} // namespace gyr
