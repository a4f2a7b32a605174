// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a new file keeps of the file it replaces, as careful editors do:
// the permissions, the owner and group where the user may give them (a
// save by root leaves a user's file that user's), and the access control
// list and extended attributes where the file system has them.

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace gyr {

struct KeptAttributes {
    mode_t mode = 0;
    bool replacing = false; // false: a new file, with the usual permissions and nothing else
    uid_t owner = 0;
    gid_t group = 0;
    // Names and values; the access control list is the attribute
    // system.posix_acl_access.
    std::vector<std::pair<std::string, std::string>> extended;
};

// The attributes of a new file: the usual permissions for new files.
KeptAttributes NewFileAttributes();

// The attributes of the regular file at path (a link is not followed), or
// those of a new file when there is none.
KeptAttributes AttributesToKeep(const std::string& path);

// Gives the open file the attributes. The permissions must take (returns
// the system's error number when they do not); owner, group and the
// extended attributes are given where the system permits and left
// otherwise. A file that replaces one without an access control list loses
// one it took from its folder's default list.
int GiveAttributes(int fd, const KeptAttributes& attributes);

} // namespace gyr
