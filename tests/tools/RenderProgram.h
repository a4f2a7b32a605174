// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the built gyrandel3-render as a child process.

#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace gyr::test {

// The size of a poster that takes the program seconds to draw: the report's
// 6000 x 4500, and less where the sanitizers slow the program thirtyfold.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr const char* kPosterSize = "1500x1125";
inline constexpr std::pair<unsigned, unsigned> kPosterSides{1500, 1125};
#else
inline constexpr const char* kPosterSize = "6000x4500";
inline constexpr std::pair<unsigned, unsigned> kPosterSides{6000, 4500};
#endif

inline ChildResult RunRender(const std::vector<std::string>& args, const ChildOptions& options = {})
{
    return RunChild(GYR_RENDER_PROGRAM, args, options);
}

// The names in a folder, hidden ones included, sorted.
inline std::vector<std::string> EntriesOf(const std::filesystem::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Tests that run the program in a fresh folder of their own.
class ProgramInFolder : public ::testing::Test {
protected:
    ChildResult run(const std::vector<std::string>& args, ChildOptions options = {})
    {
        options.directory = dir.path().string();
        return RunRender(args, options);
    }
    std::vector<std::string> entries() const { return EntriesOf(dir.path()); }

    TempDir dir;
};

} // namespace gyr::test
