// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a whole file so that the old file of the name stays whole until
// the new one is complete, and the checks that find, before any work, what
// would make the writing fail.

#include "system/ExistingFile.h"

#include <cstdint>
#include <span>
#include <string>

namespace gyr {

// Raises the error the writing would raise for what stands under the name
// now, before anything is drawn: with Replace, EFCreateError (with the name
// as given) for a directory, device or read-only file of that name, a
// folder that refuses new files, a name too long, or a link that leads
// nowhere, to anything but a regular file, or that is refused
// (ReplacedFile.h); with Keep, EInOutError (183) when anything stands
// under the name, and EFCreateError for the rest.
void CheckFileWriting(const std::string& name, ExistingFile existing);

// Raises EInOutError (183) when anything stands under the name, a link that
// leads nowhere included: the one check of a name that must stay free.
void CheckNameFree(const std::string& name);

// Creates the file of that name with exactly these bytes, through a
// StagedFile (StagedFile.h): the bytes go to a temporary file beside it,
// which takes the name only once written and flushed to the disk. With
// Replace, an existing file is replaced, and a name that is a symbolic
// link keeps its link while the regular file at the end of its links is
// replaced; with Keep, the name must be free.
//
// Raises what CheckFileWriting raises, and nothing is written then. Raises
// EWriteError when writing fails part-way (a full disk, the file-size
// limit); the temporary file is then removed and a previous file of the
// name is left as it was. With Keep, a name taken while the file was
// written raises EInOutError (183).
void WriteWholeFile(const std::string& name, std::span<const std::uint8_t> bytes, ExistingFile existing);

// WriteWholeFile with Replace.
void WriteFileReplacing(const std::string& name, std::span<const std::uint8_t> bytes);

} // namespace gyr
