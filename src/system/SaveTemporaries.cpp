// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/SaveTemporaries.h"

#include "system/PathParts.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace gyr {
namespace {

constexpr std::string_view kMarker = ".gyrandel3-";
constexpr std::size_t kUniqueLength = 6; // the XXXXXX that mkstemp fills in

// When this run started, read from the clock the system stamps files with,
// so that a file written by this run is never older than it.
timespec StartOfRun()
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}
const timespec kStartOfRun = StartOfRun();

bool BeforeStartOfRun(const timespec& t)
{
    return t.tv_sec < kStartOfRun.tv_sec || (t.tv_sec == kStartOfRun.tv_sec && t.tv_nsec < kStartOfRun.tv_nsec);
}

struct CloseListing {
    void operator()(DIR* listing) const { ::closedir(listing); }
};

} // namespace

std::string SaveTemporaryTemplate(const std::string& path)
{
    // A folder takes names of up to 255 bytes; the marker and the unique
    // part take 17 of them.
    constexpr std::size_t kLongestKept = 200;
    std::string name = FileNameOf(path);
    if (name.size() > kLongestKept) {
        std::size_t cut = kLongestKept;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut; // not inside a UTF-8 character
        name.resize(cut);
    }
    return FolderOf(path) + "/." + name + std::string(kMarker) + std::string(kUniqueLength, 'X');
}

bool IsSaveTemporaryName(std::string_view fileName)
{
    // "." + at least one character + marker + the unique part.
    if (fileName.size() < 2 + kMarker.size() + kUniqueLength || fileName.front() != '.')
        return false;
    const std::string_view unique = fileName.substr(fileName.size() - kUniqueLength);
    const std::string_view marker = fileName.substr(fileName.size() - kUniqueLength - kMarker.size(), kMarker.size());
    return marker == kMarker && std::all_of(unique.begin(), unique.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

void RemoveStaleSaveTemporaries(const std::string& folder)
{
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return;
    const std::unique_ptr<DIR, CloseListing> listing(::fdopendir(folderFd));
    if (!listing) {
        ::close(folderFd);
        return;
    }
    std::vector<std::string> stale;
    const uid_t user = ::geteuid();
    while (const dirent* entry = ::readdir(listing.get())) {
        if (!IsSaveTemporaryName(entry->d_name))
            continue;
        struct stat st {};
        if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == user && BeforeStartOfRun(st.st_mtim))
            stale.emplace_back(entry->d_name);
    }
    for (const std::string& name : stale)
        ::unlinkat(folderFd, name.c_str(), 0);
}

} // namespace gyr
