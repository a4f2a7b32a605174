// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The memory limits of control groups, read from a made-up /proc and
// /sys in a temporary folder.

#include "cli/CgroupMemory.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace gyr::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

void Write(const test::TempDir& root, const std::string& path, const std::string& text)
{
    const fs::path file = root.path() / path.substr(1);
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string Mib(std::uint64_t n) { return std::to_string(n * kMiB) + "\n"; }

struct Tree {
    std::string cgroup, mountinfo;
    std::map<std::string, std::string> files;
    std::optional<std::uint64_t> left;
};

const std::string kV2Mount = "30 22 0:26 / /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw,nsdelegate\n";
const std::string kV1Mount = "35 31 0:32 / /sys/fs/cgroup/memory rw,relatime - cgroup cgroup rw,memory\n"
                             "32 31 0:29 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n";

TEST(CgroupMemory, TheLeastRoomUnderTheGroupAndItsParentsCounts)
{
    const Tree cases[] = {
        // v2: the process's group limits to 512 MiB and uses 100 MiB, of
        // which 30 MiB is cache the kernel can take back.
        {"0::/user.slice/job.scope\n", kV2Mount,
         {{"/sys/fs/cgroup/user.slice/job.scope/memory.max", Mib(512)},
          {"/sys/fs/cgroup/user.slice/job.scope/memory.current", Mib(100)},
          {"/sys/fs/cgroup/user.slice/job.scope/memory.stat", "anon 1\ninactive_file " + Mib(30) + "active_file 5\n"}},
         442 * kMiB},
        // v2: the parent's limit is the tighter.
        {"0::/user.slice/job.scope\n", kV2Mount,
         {{"/sys/fs/cgroup/user.slice/job.scope/memory.max", "max\n"},
          {"/sys/fs/cgroup/user.slice/job.scope/memory.current", Mib(10)},
          {"/sys/fs/cgroup/user.slice/memory.max", Mib(64)},
          {"/sys/fs/cgroup/user.slice/memory.current", Mib(60)}},
         4 * kMiB},
        // v2 without any limit.
        {"0::/user.slice\n", kV2Mount, {{"/sys/fs/cgroup/user.slice/memory.max", "max\n"}}, std::nullopt},
        // v2: used beyond the limit leaves no room.
        {"0::/a\n", kV2Mount, {{"/sys/fs/cgroup/a/memory.max", Mib(8)}, {"/sys/fs/cgroup/a/memory.current", Mib(9)}}, 0},
        // v1 (and a v2 hierarchy without the memory controller beside it).
        {"12:cpu,cpuacct:/\n4:memory:/docker/abc\n0::/\n", kV1Mount,
         {{"/sys/fs/cgroup/memory/docker/abc/memory.limit_in_bytes", Mib(256)},
          {"/sys/fs/cgroup/memory/docker/abc/memory.usage_in_bytes", Mib(56)},
          {"/sys/fs/cgroup/memory/docker/abc/memory.stat", "cache 5\ntotal_inactive_file " + Mib(6) + "\n"},
          {"/sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"}},
         206 * kMiB},
        // v1 inside a container: the mount's root is the container's group.
        {"4:memory:/docker/abc\n",
         "35 31 0:32 /docker/abc /sys/fs/cgroup/memory ro,relatime - cgroup cgroup rw,memory\n",
         {{"/sys/fs/cgroup/memory/memory.limit_in_bytes", Mib(100)},
          {"/sys/fs/cgroup/memory/memory.usage_in_bytes", Mib(40)}},
         60 * kMiB},
        // No memory hierarchy mounted.
        {"0::/\n", "20 1 8:1 / / rw - ext4 /dev/sda1 rw\n", {}, std::nullopt},
    };
    for (const Tree& tree : cases) {
        test::TempDir root;
        Write(root, "/proc/self/cgroup", tree.cgroup);
        Write(root, "/proc/self/mountinfo", tree.mountinfo);
        for (const auto& [path, text] : tree.files)
            Write(root, path, text);
        EXPECT_EQ(CgroupMemoryLeft(root.path().string()), tree.left) << tree.cgroup << tree.mountinfo;
    }
    EXPECT_EQ(CgroupMemoryLeft("/nonexistent"), std::nullopt) << "nothing to read: no limit known";
}

} // namespace
} // namespace gyr::cli
