// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/PathLinks.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace gyr {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// User ids written into the made-up stat records below; no file on disk is owned by them.
constexpr uid_t kRoot = 0;
constexpr uid_t kAlice = 1000;
constexpr uid_t kBob = 2000;

// By these cases a link is refused only when its folder is sticky and writable by others, and the
// link's owner is neither the user nor the folder's owner. Root gets no exception. 01773, where
// others may write and enter but not read, still counts as such a folder.
TEST(PathLinks, ALinkInAStickyFolderThatEveryoneMayWriteIsFollowedOnlyForItsOwnerOrTheFolders)
{
    const struct {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner, linkOwner, user;
        bool followed;
    } cases[] = {
        {"a private folder", 0755, kRoot, kAlice, kRoot, true},
        {"everyone writes, not sticky", 0777, kRoot, kAlice, kRoot, true},
        {"sticky, only its owner writes", 01755, kRoot, kAlice, kRoot, true},
        {"sticky, the group writes", 01775, kRoot, kAlice, kRoot, true},
        {"/tmp: a stranger's link, root follows", 01777, kRoot, kAlice, kRoot, false},
        {"/tmp: a stranger's link, a user follows", 01777, kRoot, kBob, kAlice, false},
        {"/tmp: the user's own link", 01777, kRoot, kAlice, kAlice, true},
        {"/tmp: the folder owner's link", 01777, kRoot, kRoot, kAlice, true},
        {"a user's shared folder: that user's link, root follows", 01777, kAlice, kAlice, kRoot, true},
        {"others may only write and enter", 01773, kRoot, kAlice, kRoot, false},
    };
    for (const auto& c : cases) {
        // Only st_mode and st_uid are filled in, so the rule is checked without any file on disk.
        struct stat folder {};
        folder.st_mode = S_IFDIR | c.folderMode;
        folder.st_uid = c.folderOwner;
        struct stat link {};
        link.st_mode = S_IFLNK | 0777;
        link.st_uid = c.linkOwner;
        EXPECT_EQ(MayFollowLink(link, folder, c.user), c.followed) << c.what;
    }
}

void Write(const std::string& path) { std::ofstream(path) << "x"; }

TEST(PathLinks, APathIsFollowedPartByPartToWhatItNames)
{
    TempDir dir;
    // The temporary folder may itself lie behind a link, and ResolvePath returns fully resolved
    // paths, so the expected paths are built from the canonical form.
    const std::string root = fs::canonical(dir.path()).string();
    fs::create_directories(dir / "pics/deep");
    Write(dir / "pics/real.bmp");
    Write(dir / "plain");
    fs::create_symlink("pics", dir / "linked");
    fs::create_symlink("../real.bmp", dir / "pics/deep/up.bmp");
    fs::create_symlink("second", dir / "first");
    fs::create_symlink(root + "/pics/real.bmp", dir / "second");
    fs::create_symlink("missing.bmp", dir / "dangling");
    fs::create_symlink("loop2", dir / "loop1");
    fs::create_symlink("loop1", dir / "loop2");

    // Link text is read relative to the link's own folder, so deep/up.bmp leads to pics/real.bmp.
    // Chains are followed to the end, and '.' and '..' are settled along the way. A missing last
    // part is no error: linked/new.bmp gives pics/new.bmp, and the dangling link gives the name it
    // points at. A missing middle part, a file used as a folder, a loop and a 300-character part
    // each fail with their errno.
    const struct {
        std::string name;
        std::string path; // empty when it fails
        int error;
    } cases[] = {
        {root + "/pics/real.bmp", root + "/pics/real.bmp", 0},
        {root + "/pics/./deep/../real.bmp", root + "/pics/real.bmp", 0},
        {root + "/linked/real.bmp", root + "/pics/real.bmp", 0},
        {root + "/pics/deep/up.bmp", root + "/pics/real.bmp", 0},
        {root + "/first", root + "/pics/real.bmp", 0},
        {root + "/linked/new.bmp", root + "/pics/new.bmp", 0},
        {root + "/dangling", root + "/missing.bmp", 0},
        {root + "/missing/new.bmp", "", ENOENT},
        {root + "/plain/new.bmp", "", ENOTDIR},
        {root + "/loop1", "", ELOOP},
        {root + "/" + std::string(300, 'n') + "/a.bmp", "", ENAMETOOLONG},
    };
    for (const auto& c : cases) {
        const ResolvedPath resolved = ResolvePath(c.name);
        EXPECT_EQ(resolved.error, c.error) << c.name;
        // None of these links belongs to another user in a shared folder, so none is refused.
        EXPECT_FALSE(resolved.refusedLink) << c.name;
        if (c.error == 0) {
            EXPECT_EQ(resolved.path, c.path) << c.name;
        }
    }

    const fs::path before = fs::current_path();
    fs::current_path(dir / "pics/deep");
    const ResolvedPath relative = ResolvePath("../../linked/real.bmp");
    // The working directory is put back before the check, so a failed expectation does not leave
    // later tests in pics/deep.
    fs::current_path(before);
    EXPECT_EQ(relative.path, root + "/pics/real.bmp");
}

// Root follows a link another user made in a shared folder only when the
// rule allows it, wherever on the path the link stands.
TEST(PathLinks, AStrangersLinkInASharedFolderIsRefusedAnywhereOnThePath)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "links of another user are made as root";
    constexpr uid_t kNobody = 65534;
    TempDir dir;
    const std::string root = fs::canonical(dir.path()).string();
    fs::create_directory(dir / "shared");
    fs::create_directory(dir / "private");
    ::chmod((dir / "shared").c_str(), 01777);
    Write(dir / "private/secret");
    const auto link = [&](const std::string& text, const std::string& name, uid_t owner) {
        fs::create_symlink(text, dir / name);
        // lchown changes the owner of the link itself, not of the file it leads to.
        ASSERT_EQ(::lchown((dir / name).c_str(), owner, owner), 0);
    };
    link(root + "/private/secret", "shared/to-file", kNobody);
    link(root + "/private", "shared/to-folder", kNobody);
    link(root + "/private/secret", "shared/mine", 0);
    link("shared/to-file", "chain", 0);

    // to-folder is refused in the middle of a path. chain is root's own link outside the shared
    // folder, but it is refused because it leads on to to-file. mine, root's own link inside the
    // folder, is followed.
    const struct {
        std::string name;
        bool refused;
    } cases[] = {
        {"shared/to-file", true},
        {"shared/to-folder/secret", true},
        {"chain", true},
        {"shared/mine", false},
    };
    for (const auto& c : cases) {
        const ResolvedPath resolved = ResolvePath(dir / c.name);
        EXPECT_EQ(resolved.refusedLink, c.refused) << c.name;
        // A refused link shows as EACCES.
        EXPECT_EQ(resolved.error, c.refused ? EACCES : 0) << c.name;
    }

    // The same link in a folder that is not shared, or in one of its owner's.
    ::chmod((dir / "shared").c_str(), 0777);
    // Without the sticky bit, the folder no longer counts as shared.
    EXPECT_FALSE(ResolvePath(dir / "shared/to-file").refusedLink);
    ::chmod((dir / "shared").c_str(), 01777);
    // Once the folder belongs to the link's owner, the link is followed again.
    ASSERT_EQ(::chown((dir / "shared").c_str(), kNobody, kNobody), 0);
    EXPECT_FALSE(ResolvePath(dir / "shared/to-file").refusedLink);
}

} // namespace
} // namespace gyr
