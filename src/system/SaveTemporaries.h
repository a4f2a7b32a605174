// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of the temporary files a save writes beside the file it
// replaces, and the tidying of those that a writer left behind when it was
// killed part-way (power cut, kill -9).
//
// A temporary file is named ".<name>.gyrandel3-<inode>": hidden, beside
// the file it becomes, and carrying its own inode number. A name alone
// proves nothing (".photo.jpg.gyrandel3-backup" may be anyone's), but a
// file whose name holds the number of the very file under it was named so
// by the program. Its writer holds a lock on it for its whole life
// (WriterLock.h), so a file of that kind that nobody holds is a leftover.

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace gyr {

// The name of the temporary file for the file named fileName (without
// folder) whose inode is inode. A long name is shortened (at a character
// boundary) so that the temporary name stays within what a folder takes.
std::string SaveTemporaryName(std::string_view fileName, ino_t inode);

// The name a temporary file has for the moment before it is locked and
// takes its own number, on file systems that cannot make a file without a
// name (NFS): unique is six letters or digits.
std::string UnnumberedTemporaryName(std::string_view fileName, std::string_view unique);

// The inode number a temporary file's name carries, when the name is of
// exactly that pattern.
std::optional<ino_t> InodeInTemporaryName(std::string_view fileName);

// Whether a file name has the pattern of this program's numbered
// temporary files.
bool IsSaveTemporaryName(std::string_view fileName);

// Removes from the folder the temporary files that killed writers left
// there: files of this user under a name that carries their own inode,
// with no other name and no writer holding them (on file systems whose
// locks may stay on one machine, also unchanged for a day). A link is never
// followed or removed; nothing else in the folder is touched. Anything it
// cannot remove stays: this is tidying, not a step that can fail.
void RemoveStaleSaveTemporaries(int folderFd);

} // namespace gyr
