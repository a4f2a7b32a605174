// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Making the temporary file of a save: in the folder of the file it
// becomes, readable by its owner alone, locked by its writer
// (WriterLock.h) before it carries the numbered name that lets a later
// save recognise it as a leftover (SaveTemporaries.h). No other save can
// therefore ever take a live writer's file for a leftover.

#include "system/OpenFile.h"

#include <string>
#include <string_view>

namespace gyr {

struct LockedTemporary {
    OpenFile file;
    std::string name; // within the folder
};

// How the file comes to its numbered name.
enum class TemporaryNaming {
    // Without a name until it is locked and numbered, where the file
    // system can make such a file (O_TMPFILE); as WithName elsewhere.
    WithoutNameFirst,
    // Under a name of the moment, renamed once locked and numbered (NFS).
    WithName,
};

// Makes the temporary file for the file named fileName in the open folder.
// Returns 0, or the system's error number of the failure; made is then
// left empty.
int MakeLockedTemporary(int folderFd, std::string_view fileName, LockedTemporary& made,
                        TemporaryNaming naming = TemporaryNaming::WithoutNameFirst);

} // namespace gyr
