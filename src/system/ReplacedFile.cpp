// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/ReplacedFile.h"

#include "system/PathParts.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace gyr {
namespace {

struct FreeText {
    void operator()(char* text) const { std::free(text); }
};

// Why what stands at a path (not a link) may not be replaced by a new file.
Verdict ExistingRefusal(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {}; // nothing there: a new file
    if (S_ISDIR(st.st_mode))
        return {Refusal::IsFolder, EISDIR};
    if (!S_ISREG(st.st_mode))
        return {Refusal::NotAFile, EINVAL};
    // The bits are read as well: the system lets a privileged user open a
    // read-only file for writing.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0)
        return {Refusal::ReadOnly, EACCES};
    return {};
}

} // namespace

Verdict CheckFolderTakesFiles(const std::string& folder)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return {Refusal::NoFolder, errno};
    if (!S_ISDIR(st.st_mode))
        return {Refusal::NoFolder, ENOTDIR};
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return {Refusal::FolderRefuses, errno};
    return {};
}

ReplacedFile FindReplacedFile(const std::string& name)
{
    ReplacedFile found{name};
    if (name.empty()) {
        found.refusal = Refusal::NoFolder;
        found.error = ENOENT;
        return found;
    }
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        found.throughLink = true;
        const std::unique_ptr<char, FreeText> resolved(::realpath(name.c_str(), nullptr));
        if (!resolved) {
            found.refusal = Refusal::BrokenLink;
            found.error = errno;
            return found;
        }
        found.file = resolved.get();
    }
    Verdict check = CheckFolderTakesFiles(FolderOf(found.file));
    if (check.refusal == Refusal::None)
        check = ExistingRefusal(found.file);
    found.refusal = check.refusal;
    found.error = check.error;
    return found;
}

} // namespace gyr
