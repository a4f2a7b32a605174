// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Renaming a file without ever replacing another.

#include <string>

namespace gyr {

// The input/output error code shown for a system error number: the codes
// users know from the program's messages for an existing name (183), a
// missing file (2), refused access (5), too many open files (4) and a full
// disk (101); any other error number as itself.
int InOutCodeOf(int errorNumber);

// Gives the file oldName the name newName. Fails, replacing nothing, when
// newName exists (file or directory); raises EInOutError with the code of
// the failure.
void RenameNoReplace(const std::string& oldName, const std::string& newName);

// The same within open folders (or AT_FDCWD), names relative to them;
// returns 0 or the system's error number (EEXIST for a taken name).
int RenameNoReplaceAt(int oldFolder, const std::string& oldName, int newFolder, const std::string& newName);

} // namespace gyr
