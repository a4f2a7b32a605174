// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lock that tells a temporary file being written from the leftover of
// a writer that was killed. A writer holds an exclusive lock on its
// temporary file for the file's whole life; the system drops it when the
// writer ends, however it ends. The locks belong to the open file, not to
// the process (the system's "open file description" locks), so two saves
// of one process, or two threads, keep each other's files as well.

#include <ctime>

namespace gyr {

// Takes the writer's lock on the open file. Returns 0, or the system's
// error number: EAGAIN (or EACCES) when another holds a lock on it,
// ENOLCK, EINVAL, EOPNOTSUPP or ENOSYS when the file system keeps no locks.
int LockForWriting(int fd);

// Whether no writer holds its lock on the open file. A shared lock is
// taken for the answer and kept until fd is closed, so no writer can take
// the file up meanwhile.
bool WriterIsGone(int fd);

// Whether locks on the files of that folder may be seen on this machine
// only: network and user-space file systems (NFS mounted with nolock or
// local_lock, SMB, FUSE file systems such as sshfs, 9p) may keep them in
// the client.
bool LocksMayStayOnThisMachine(int folderFd);

// How long a leftover on such a file system must have lain unchanged
// before it counts as one: far longer than any drawing takes between two
// writes.
inline constexpr std::time_t kQuietSecondsOnSharedDisks = 24 * 60 * 60;

} // namespace gyr
