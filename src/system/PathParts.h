#pragma once
// The two parts of a file's path: the folder it is in and its own name.

#include <string>

namespace gyr {

// The folder part of a path: "." for a bare name, "/" for a file at the root.
std::string FolderOf(const std::string& path);

// The name after the last "/".
std::string FileNameOf(const std::string& path);

} // namespace gyr
