// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/ReplacedFile.h"

#include "system/PathLinks.h"
#include "system/PathParts.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace gyr {
namespace {

// Why what stands at a path (not a link) may not be replaced by a new file.
Verdict ExistingRefusal(const std::string& path)
{
    // stat follows links, and any failure of it counts as nothing being there, so the name is
    // taken as a new file.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {}; // nothing there: a new file
    if (S_ISDIR(st.st_mode))
        return {Refusal::IsFolder, EISDIR};
    // A device, pipe or socket.
    if (!S_ISREG(st.st_mode))
        return {Refusal::NotAFile, EINVAL};
    // The bits are read as well: the system lets a privileged user open a
    // read-only file for writing.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0)
        return {Refusal::ReadOnly, EACCES};
    return {};
}

// lstat looks at the name itself, not at where it leads; a name that cannot be looked at counts as
// no link.
bool IsLink(const std::string& name)
{
    struct stat st {};
    return ::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Whether lstat of the name fails because it is too long.
bool TooLong(const std::string& name)
{
    struct stat st {};
    return ::lstat(name.c_str(), &st) != 0 && errno == ENAMETOOLONG;
}

// With Refusal::None and 0 it hands back found unchanged, which is how the last step of
// FindReplacedFile reports acceptance.
ReplacedFile Refused(ReplacedFile found, Refusal refusal, int error)
{
    found.refusal = refusal;
    found.error = error;
    return found;
}

} // namespace

// A new entry needs both write and search permission on the folder; stat follows a link to the
// folder, and its errno is passed on as the verdict's error.
Verdict CheckFolderTakesFiles(const std::string& folder)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return {errno == ENAMETOOLONG ? Refusal::NameTooLong : Refusal::NoFolder, errno};
    if (!S_ISDIR(st.st_mode))
        return {Refusal::NoFolder, ENOTDIR};
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return {Refusal::FolderRefuses, errno};
    return {};
}

ReplacedFile FindReplacedFile(const std::string& name)
{
    ReplacedFile found{name};
    if (name.empty())
        return Refused(found, Refusal::NoFolder, ENOENT);
    // Taken before ResolvePath, which follows the links, so that a link stays known as one.
    found.throughLink = IsLink(name);
    const ResolvedPath resolved = ResolvePath(name);
    if (resolved.refusedLink)
        return Refused(found, Refusal::ForeignLink, resolved.error);
    // The resolved last part need not exist, so lstat proves the chain ends somewhere; a dangling
    // or looping link is refused here with its errno.
    if (found.throughLink) {
        struct stat st {};
        if (resolved.error != 0)
            return Refused(found, Refusal::BrokenLink, resolved.error);
        if (::lstat(resolved.path.c_str(), &st) != 0)
            return Refused(found, Refusal::BrokenLink, errno);
        found.file = resolved.path;
    } else if (resolved.error == ENAMETOOLONG || TooLong(name)) {
        return Refused(found, Refusal::NameTooLong, ENAMETOOLONG);
    }
    // The folder comes before what stands there; for a bare name FolderOf gives ".", the current
    // folder.
    Verdict check = CheckFolderTakesFiles(FolderOf(found.file));
    if (check.refusal == Refusal::None)
        check = ExistingRefusal(found.file);
    return Refused(found, check.refusal, check.error);
}

ReplacedFile FindNewFile(const std::string& name)
{
    ReplacedFile found{name};
    if (name.empty())
        return Refused(found, Refusal::NoFolder, ENOENT);
    // Only the folder's links are followed; the name itself is looked at with lstat alone.
    const ResolvedPath folder = ResolvePath(FolderOf(name));
    if (folder.refusedLink)
        return Refused(found, Refusal::ForeignLink, folder.error);
    if (folder.error == ENAMETOOLONG || TooLong(name))
        return Refused(found, Refusal::NameTooLong, ENAMETOOLONG);
    const Verdict check = CheckFolderTakesFiles(FolderOf(name));
    if (check.refusal != Refusal::None)
        return Refused(found, check.refusal, check.error);
    struct stat st {};
    // lstat, so even a link that leads nowhere makes the name taken.
    if (::lstat(name.c_str(), &st) == 0)
        return Refused(found, Refusal::Taken, EEXIST);
    return found;
}

} // namespace gyr
