// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/FileRename.h"

#include "system/Errors.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace gyr {
namespace {

// renameat2 with RENAME_NOREPLACE, called through syscall so it does not
// depend on the C library exposing the wrapper. Returns 0 or an errno.
int RenameAtomicNoReplace(int oldFolder, const std::string& oldName, int newFolder, const std::string& newName)
{
#ifdef SYS_renameat2
    constexpr unsigned kRenameNoReplace = 1u << 0;
    if (syscall(SYS_renameat2, oldFolder, oldName.c_str(), newFolder, newName.c_str(), kRenameNoReplace) == 0)
        return 0;
    return errno;
#else
    return ENOSYS;
#endif
}

// For file systems that refuse the flag: a hard link never replaces an
// existing name; the old name is dropped once the new one stands.
int RenameByLink(int oldFolder, const std::string& oldName, int newFolder, const std::string& newName)
{
    if (::linkat(oldFolder, oldName.c_str(), newFolder, newName.c_str(), 0) != 0)
        return errno;
    if (::unlinkat(oldFolder, oldName.c_str(), 0) != 0) {
        const int error = errno;
        ::unlinkat(newFolder, newName.c_str(), 0);
        return error;
    }
    return 0;
}

} // namespace

int InOutCodeOf(int errorNumber)
{
    switch (errorNumber) {
    case EEXIST:
    case ENOTEMPTY:
        return 183;
    case ENOENT:
        return 2;
    case EACCES:
    case EPERM:
    case EROFS:
        return 5;
    case EMFILE:
    case ENFILE:
        return 4;
    case ENOSPC:
    case EDQUOT:
        return 101;
    default:
        return errorNumber;
    }
}

int RenameNoReplaceAt(int oldFolder, const std::string& oldName, int newFolder, const std::string& newName)
{
    const int error = RenameAtomicNoReplace(oldFolder, oldName, newFolder, newName);
    if (error == EINVAL || error == ENOSYS || error == ENOTSUP)
        return RenameByLink(oldFolder, oldName, newFolder, newName);
    return error;
}

void RenameNoReplace(const std::string& oldName, const std::string& newName)
{
    if (const int error = RenameNoReplaceAt(AT_FDCWD, oldName, AT_FDCWD, newName); error != 0)
        throw EInOutError(InOutCodeOf(error));
}

} // namespace gyr
