// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What writing a file under a name would replace, and why it may refuse.
//
// A name that is a symbolic link keeps its link: what it replaces is the
// regular file at the end of its chain of links. Anything that is not a
// regular file (a folder, a device, a pipe) is never replaced by a file,
// and neither is a file without a single write permission bit, which the
// system would let a privileged user replace anyway.

#include <string>

namespace gyr {

enum class Refusal {
    None,
    NoFolder,      // the folder is missing, or is not a folder
    FolderRefuses, // the folder takes no new files
    IsFolder,      // a folder stands under the name
    NotAFile,      // a device, pipe or socket stands under the name
    ReadOnly,      // a file that may not be written
    BrokenLink,    // a link that leads nowhere (dangling, or looping)
};

// A refusal with the system's error number that fits it.
struct Verdict {
    Refusal refusal = Refusal::None;
    int error = 0;
};

// Whether a folder is there and takes new files: NoFolder, FolderRefuses
// or None.
Verdict CheckFolderTakesFiles(const std::string& folder);

struct ReplacedFile {
    // The name itself, or the regular file at the end of its links (its
    // full path); for a broken link, the link itself.
    std::string file;
    bool throughLink = false; // the name is a symbolic link
    Refusal refusal = Refusal::None;
    int error = 0; // the system's error number that fits the refusal

    bool refused() const noexcept { return refusal != Refusal::None; }
};

// What a file written under name would replace (or create), checked in the
// order a user fixes things: the link, the folder, what stands there.
ReplacedFile FindReplacedFile(const std::string& name);

} // namespace gyr
