// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/WriterLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/vfs.h>

namespace gyr {
namespace {

int LockWhole(int fd, short kind)
{
    struct flock lock {};
    lock.l_type = kind;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0; // to the end, however long the file grows
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 0 : errno;
}

} // namespace

int LockForWriting(int fd) { return LockWhole(fd, F_WRLCK); }

bool WriterIsGone(int fd) { return LockWhole(fd, F_RDLCK) == 0; }

bool LocksMayStayOnThisMachine(int folderFd)
{
    // The file system kinds of statfs(2).
    constexpr unsigned long kKinds[] = {
        0x6969,     // NFS
        0x517B,     // SMB
        0xFF534D42, // CIFS
        0xFE534D42, // SMB2
        0x65735546, // FUSE
        0x01021997, // 9p
        0x5346414F, // AFS
        0x6B414653, // kAFS
        0x73757245, // Coda
        0x564C,     // NCP
    };
    struct statfs fs {};
    if (::fstatfs(folderFd, &fs) != 0)
        return true;
    for (const unsigned long kind : kKinds)
        if (static_cast<unsigned long>(fs.f_type) == kind)
            return true;
    return false;
}

} // namespace gyr
