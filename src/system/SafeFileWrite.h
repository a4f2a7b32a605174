// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a whole file so that the old file of the name stays whole until
// the new one is complete.

#include <cstdint>
#include <span>
#include <string>

namespace gyr {

// Creates the file of that name, or replaces it, with exactly these bytes,
// through a StagedFile (StagedFile.h): the bytes go to a temporary file
// beside it, which takes the name only once written and flushed to the
// disk. A name that is a symbolic link keeps its link, and the regular file
// at the end of its links is replaced.
//
// Raises EFCreateError (with the name as given) when the file cannot be
// created: a directory, device or read-only file of that name, a folder
// that refuses new files, or a link that leads nowhere or to anything but a
// regular file (ReplacedFile.h); nothing is written then. Raises EWriteError
// when writing fails part-way (a full disk, the file-size limit); the
// temporary file is then removed and a previous file of the name is left as
// it was.
void WriteFileReplacing(const std::string& name, std::span<const std::uint8_t> bytes);

} // namespace gyr
