// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Following the links of a path as the system does, one part at a time,
// with the rule that guards shared folders such as /tmp: there anyone may
// make a link, so a link in a sticky folder that everyone may write is
// followed only when it belongs to the user or to the folder's owner. The
// system applies that rule (protected_symlinks) only to links it opens
// itself and only when it is switched on; a save renames onto the file a
// link leads to, so it checks every link on the way itself.

#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace gyr {

// Whether a link with those file details, in a folder with those, may be
// followed by user.
bool MayFollowLink(const struct stat& link, const struct stat& folder, uid_t user);

struct ResolvedPath {
    // The full path of what the name leads to, without links, "." or "..";
    // its last part need not exist.
    std::string path;
    // 0, or why the path leads nowhere: ENOENT or ENOTDIR for a folder on
    // the way that is missing, ELOOP for links that go round, ENAMETOOLONG,
    // EACCES for a link the rule refuses.
    int error = 0;
    bool refusedLink = false;  // the error is the rule's
};

// Follows every link of the path, for the user the process acts as.
ResolvedPath ResolvePath(const std::string& name);

} // namespace gyr
