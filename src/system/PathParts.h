// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two parts of a file's path: the folder it is in and its own name.

#include <string>

namespace gyr {

// The folder part of a path: "." for a bare name, "/" for a file at the root.
std::string FolderOf(const std::string& path);

// The name after the last "/".
std::string FileNameOf(const std::string& path);

} // namespace gyr
