// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What writing a file under a name would replace, and why it may refuse.
//
// A name that is a symbolic link keeps its link: what it replaces is the
// regular file at the end of its chain of links, followed as PathLinks.h
// says (a stranger's link in a shared folder such as /tmp is refused).
// Anything that is not a regular file (a folder, a device, a pipe) is never
// replaced by a file, and neither is a file without a single write
// permission bit, which the system would let a privileged user replace
// anyway.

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
    ForeignLink,   // a link in a shared folder that is neither the user's nor the folder owner's
    NameTooLong,   // a part of the name, or the whole, is longer than the system takes
    Taken,         // something stands under a name that must be free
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
    // full path); for a link that leads nowhere or is refused, the link
    // itself.
    std::string file;
    bool throughLink = false; // the name is a symbolic link
    Refusal refusal = Refusal::None;
    int error = 0; // the system's error number that fits the refusal

    bool refused() const noexcept { return refusal != Refusal::None; }
};

// What a file written under name would replace (or create), checked in the
// order a user fixes things: the links, the name's length, the folder, what
// stands there.
ReplacedFile FindReplacedFile(const std::string& name);

// The same for a file that may only take a free name and never follows a
// link under it (a series): the links of its folder, the name's length,
// the folder, then Taken when anything at all stands under the name, a
// link that leads nowhere included.
ReplacedFile FindNewFile(const std::string& name);

} // namespace gyr
