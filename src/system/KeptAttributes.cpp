// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/KeptAttributes.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <string_view>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace gyr {
namespace {

constexpr std::string_view kAccessList = "system.posix_acl_access";

// Attributes that speak of the old content or grant privileges to it: a
// picture takes none of them.
constexpr std::array<std::string_view, 3> kNeverKept = {"security.capability", "security.ima", "security.evm"};

// The names of the file's extended attributes; none where the file system
// keeps none.
std::vector<std::string> AttributeNames(const std::string& path)
{
    for (;;) {
        const ssize_t size = ::llistxattr(path.c_str(), nullptr, 0);
        if (size <= 0)
            return {};
        std::string list(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::llistxattr(path.c_str(), list.data(), list.size());
        if (got < 0 && errno == ERANGE)
            continue; // grew meanwhile
        if (got < 0)
            return {};
        list.resize(static_cast<std::size_t>(got));
        std::vector<std::string> names;
        for (std::size_t start = 0; start < list.size();) {
            const std::size_t end = list.find('\0', start);
            names.push_back(list.substr(start, end - start));
            start = end == std::string::npos ? list.size() : end + 1;
        }
        return names;
    }
}

bool ValueOf(const std::string& path, const std::string& name, std::string& value)
{
    for (;;) {
        const ssize_t size = ::lgetxattr(path.c_str(), name.c_str(), nullptr, 0);
        if (size < 0)
            return false;
        value.assign(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            return false;
        value.resize(static_cast<std::size_t>(got));
        return true;
    }
}

// The process's file mode mask, read where the system shows it: setting it
// to learn it would change it for a moment under every other thread.
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        const std::size_t digits = line.find_first_not_of(" \t", 6);
        if (line.rfind("Umask:", 0) != 0 || digits == std::string::npos)
            continue;
        unsigned mask = 0;
        const auto [end, ec] = std::from_chars(line.data() + digits, line.data() + line.size(), mask, 8);
        if (ec == std::errc())
            return static_cast<mode_t>(mask & 0777);
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool NeverKept(std::string_view name)
{
    for (const std::string_view never : kNeverKept)
        if (name == never)
            return true;
    return false;
}

void GiveOwner(int fd, const KeptAttributes& attributes)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return;
    // Only root may give a file away; a user may still give it a group of
    // theirs.
    if (st.st_uid != attributes.owner && ::fchown(fd, attributes.owner, attributes.group) == 0)
        return;
    if (st.st_gid != attributes.group)
        ::fchown(fd, static_cast<uid_t>(-1), attributes.group);
}

} // namespace

KeptAttributes NewFileAttributes()
{
    KeptAttributes kept;
    kept.mode = static_cast<mode_t>(0666 & ~CurrentUmask());
    return kept;
}

KeptAttributes AttributesToKeep(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return NewFileAttributes();
    KeptAttributes kept;
    kept.replacing = true;
    kept.mode = st.st_mode & 07777;
    kept.owner = st.st_uid;
    kept.group = st.st_gid;
    for (const std::string& name : AttributeNames(path)) {
        std::string value;
        if (!NeverKept(name) && ValueOf(path, name, value))
            kept.extended.emplace_back(name, std::move(value));
    }
    return kept;
}

int GiveAttributes(int fd, const KeptAttributes& attributes)
{
    if (attributes.replacing)
        GiveOwner(fd, attributes);
    // After the owner, whose change may clear the set-user bits.
    if (::fchmod(fd, attributes.mode) != 0)
        return errno;
    if (!attributes.replacing)
        return 0;
    bool hasAccessList = false;
    for (const auto& [name, value] : attributes.extended) {
        hasAccessList = hasAccessList || name == kAccessList;
        ::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0);
    }
    if (!hasAccessList)
        ::fremovexattr(fd, std::string(kAccessList).c_str());
    return 0;
}

} // namespace gyr
