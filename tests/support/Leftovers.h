// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Temporary files as the program's writers leave them when they are killed,
// and finding them again.

#include "system/SaveTemporaries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace gyr::test {

// Makes a file in the folder as a writer of forName that was killed leaves
// it: under the temporary name that carries its own inode number. Returns
// that name.
inline std::string MakeLeftover(const std::filesystem::path& folder, const std::string& forName,
                                const std::string& text = "left over")
{
    const std::filesystem::path first = folder / "making-a-leftover";
    std::ofstream(first) << text;
    struct stat st {};
    EXPECT_EQ(::stat(first.c_str(), &st), 0);
    const std::string name = SaveTemporaryName(forName, st.st_ino);
    std::filesystem::rename(first, folder / name);
    return name;
}

// The program's numbered temporary files in a folder, by name, sorted.
inline std::vector<std::string> TemporariesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (IsSaveTemporaryName(entry.path().filename().string()))
            found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace gyr::test
