// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CgroupMemory.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace gyr::cli {
namespace {

// Above this, a v1 limit means none (the kernel writes its largest page
// multiple there).
constexpr std::uint64_t kNoLimitAbove = std::uint64_t{1} << 62;

std::optional<std::string> FileText(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::optional<std::uint64_t> NumberIn(std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.remove_suffix(1);
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The value of a "key value" line of memory.stat.
std::uint64_t StatValue(const std::string& stat, std::string_view key)
{
    std::istringstream lines(stat);
    std::string name;
    std::uint64_t value = 0;
    while (lines >> name >> value)
        if (name == key)
            return value;
    return 0;
}

std::vector<std::string> Fields(std::string_view line, char separator)
{
    std::vector<std::string> fields;
    while (true) {
        const std::size_t at = line.find(separator);
        fields.emplace_back(line.substr(0, at));
        if (at == std::string_view::npos)
            return fields;
        line.remove_prefix(at + 1);
    }
}

struct Hierarchy {
    std::string mountPoint;  // where its groups are seen
    std::string mountRoot;   // the group at that mount point
    bool v2 = false;
};

// The memory hierarchies mounted: cgroup2, and cgroup v1 with the memory
// controller.
std::vector<Hierarchy> MemoryHierarchies(const std::string& mountinfo)
{
    std::vector<Hierarchy> found;
    std::istringstream lines(mountinfo);
    for (std::string line; std::getline(lines, line);) {
        // id parent major:minor root mount-point options [optional...] - type source super-options
        const std::size_t dash = line.find(" - ");
        if (dash == std::string::npos)
            continue;
        const std::vector<std::string> before = Fields(line.substr(0, dash), ' ');
        const std::vector<std::string> after = Fields(line.substr(dash + 3), ' ');
        if (before.size() < 5 || after.size() < 3)
            continue;
        if (after[0] == "cgroup2") {
            found.push_back({before[4], before[3], true});
        } else if (after[0] == "cgroup") {
            for (const std::string& option : Fields(after[2], ','))
                if (option == "memory")
                    found.push_back({before[4], before[3], false});
        }
    }
    return found;
}

// The room under the limits of the group at `dir` and of the groups above
// it up to the mount point.
std::optional<std::uint64_t> RoomUpFrom(std::string dir, const std::string& top, bool v2)
{
    std::optional<std::uint64_t> room;
    for (;;) {
        const std::optional<std::string> limitText = FileText(dir + (v2 ? "/memory.max" : "/memory.limit_in_bytes"));
        const std::optional<std::uint64_t> limit = limitText ? NumberIn(*limitText) : std::nullopt;  // "max": none
        if (limit && *limit < kNoLimitAbove) {
            const std::optional<std::string> usageText =
                FileText(dir + (v2 ? "/memory.current" : "/memory.usage_in_bytes"));
            std::uint64_t used = usageText ? NumberIn(*usageText).value_or(0) : 0;
            const std::uint64_t reclaimable =
                StatValue(FileText(dir + "/memory.stat").value_or(""), v2 ? "inactive_file" : "total_inactive_file");
            used -= std::min(used, reclaimable);
            const std::uint64_t left = *limit > used ? *limit - used : 0;
            room = std::min(room.value_or(left), left);
        }
        if (dir.size() <= top.size())
            return room;
        dir.erase(std::max(dir.rfind('/'), top.size()));
    }
}

} // namespace

std::optional<std::uint64_t> CgroupMemoryLeft(const std::string& root)
{
    const std::string base = root.ends_with('/') ? root.substr(0, root.size() - 1) : root;
    const std::optional<std::string> groups = FileText(base + "/proc/self/cgroup");
    const std::optional<std::string> mountinfo = FileText(base + "/proc/self/mountinfo");
    if (!groups || !mountinfo)
        return std::nullopt;
    std::optional<std::uint64_t> room;
    for (const Hierarchy& hierarchy : MemoryHierarchies(*mountinfo)) {
        // The process's group in this hierarchy: "0::/path" for v2,
        // "N:...memory...:/path" for v1.
        std::istringstream lines(*groups);
        for (std::string line; std::getline(lines, line);) {
            const std::size_t first = line.find(':');
            const std::size_t second = line.find(':', first + 1);
            if (first == std::string::npos || second == std::string::npos)
                continue;
            const std::string controllers = line.substr(first + 1, second - first - 1);
            const std::vector<std::string> names = Fields(controllers, ',');
            const bool matches = hierarchy.v2 ? line.starts_with("0::")
                                              : std::find(names.begin(), names.end(), "memory") != names.end();
            if (!matches)
                continue;
            std::string path = line.substr(second + 1);
            // Seen from the mount: the group's path below the mount's root.
            if (hierarchy.mountRoot != "/") {
                if (!path.starts_with(hierarchy.mountRoot))
                    continue;
                path.erase(0, hierarchy.mountRoot.size());
            }
            if (path == "/")
                path.clear();
            const std::string top = base + hierarchy.mountPoint;
            if (const auto left = RoomUpFrom(top + path, top, hierarchy.v2))
                room = std::min(room.value_or(*left), *left);
        }
    }
    return room;
}

} // namespace gyr::cli
