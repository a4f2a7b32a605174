// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of the temporary files a save writes beside the file it
// replaces, and the tidying of those that an earlier run left behind when
// it was killed part-way (power cut, kill -9).
//
// A temporary file is named ".<name>.gyrandel3-XXXXXX": hidden, beside the
// file it becomes, and recognisable by that pattern alone.

#include <string>
#include <string_view>

namespace gyr {

// The template for mkstemp of a temporary file for the file at path, in the
// same folder. A long name is shortened (at a character boundary) so that
// the temporary name stays within what a folder takes.
std::string SaveTemporaryTemplate(const std::string& path);

// Whether a file name (without folder) has exactly the pattern of this
// program's temporary files.
bool IsSaveTemporaryName(std::string_view fileName);

// Removes from the folder the temporary files that earlier runs of the
// program left there: names of exactly the pattern, regular files (a link
// is never followed or removed) of this user, last written before this run
// started. Anything it cannot remove stays; this is tidying, not a step that
// can fail.
void RemoveStaleSaveTemporaries(const std::string& folder);

} // namespace gyr
