// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory a process may still take under the memory limits of its
// control groups (cgroup v2's memory.max, v1's memory.limit_in_bytes), the
// way containers and systemd's services and slices limit it. A limit holds
// for its group and every group below it, so each group from the
// process's own up to the hierarchy's root is asked, and the least room
// counts. Memory the kernel can take back from a group's files (its
// inactive file cache) counts as room.

#include <cstdint>
#include <optional>
#include <string>

namespace gyr::cli {

// The room left under the limits, or nothing when no group limits memory
// or none can be read. root: where /proc and /sys are found, "/" but in
// tests.
std::optional<std::uint64_t> CgroupMemoryLeft(const std::string& root = "/");

} // namespace gyr::cli
