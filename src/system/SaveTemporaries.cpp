// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/SaveTemporaries.h"

#include "system/OpenFile.h"
#include "system/WriterLock.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace gyr {
namespace {

constexpr std::string_view kMarker = ".gyrandel3-";
constexpr std::string_view kUnnumbered = "new-";

struct CloseListing {
    void operator()(DIR* listing) const { ::closedir(listing); }
};

// The file's own name, shortened so that the temporary name fits: a folder
// takes names of up to 255 bytes, and the marker and a number take at most
// 31 of them.
std::string_view KeptPart(std::string_view fileName)
{
    constexpr std::size_t kLongestKept = 200;
    if (fileName.size() <= kLongestKept)
        return fileName;
    std::size_t cut = kLongestKept;
    while (cut > 0 && (static_cast<unsigned char>(fileName[cut]) & 0xC0) == 0x80)
        --cut; // not inside a UTF-8 character
    return fileName.substr(0, cut);
}

struct Candidate {
    std::string name;
    ino_t inode;
};

std::vector<Candidate> NumberedTemporariesIn(int folderFd)
{
    std::vector<Candidate> found;
    const int listingFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listingFd < 0)
        return found;
    const std::unique_ptr<DIR, CloseListing> listing(::fdopendir(listingFd));
    if (!listing) {
        ::close(listingFd);
        return found;
    }
    while (const dirent* entry = ::readdir(listing.get()))
        if (const auto inode = InodeInTemporaryName(entry->d_name))
            found.push_back({entry->d_name, *inode});
    return found;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the name stands for a leftover of this user: a regular file with
// its number in its name and no other name.
bool LooksLeftOver(int folderFd, const Candidate& c, struct stat& st)
{
    return ::fstatat(folderFd, c.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
           st.st_ino == c.inode && st.st_nlink == 1 && st.st_uid == ::geteuid();
}

void RemoveIfLeftOver(int folderFd, const Candidate& c, bool quietFirst)
{
    struct stat named {};
    if (!LooksLeftOver(folderFd, c, named))
        return;
    if (quietFirst && std::time(nullptr) - named.st_mtime < kQuietSecondsOnSharedDisks)
        return;
    const OpenFile file(::openat(folderFd, c.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (!file.valid() || ::fstat(file.get(), &opened) != 0 || !SameFile(opened, named))
        return;
    // Held from here until the file is closed: its writer is gone, and the
    // name is asked once more, under the lock, before it goes.
    if (!WriterIsGone(file.get()) || !LooksLeftOver(folderFd, c, named) || !SameFile(opened, named))
        return;
    ::unlinkat(folderFd, c.name.c_str(), 0);
}

// ".", the kept part of the name, the marker and what follows it.
std::string TemporaryName(std::string_view fileName, std::string_view last)
{
    std::string name(1, '.');
    name.append(KeptPart(fileName)).append(kMarker).append(last);
    return name;
}

} // namespace

std::string SaveTemporaryName(std::string_view fileName, ino_t inode)
{
    return TemporaryName(fileName, std::to_string(inode));
}

std::string UnnumberedTemporaryName(std::string_view fileName, std::string_view unique)
{
    return TemporaryName(fileName, std::string(kUnnumbered).append(unique));
}

std::optional<ino_t> InodeInTemporaryName(std::string_view fileName)
{
    // "." + at least one character + marker + a number without leading
    // zeros.
    const std::size_t marker = fileName.rfind(kMarker);
    if (fileName.empty() || fileName.front() != '.' || marker == std::string_view::npos || marker < 2)
        return std::nullopt;
    const std::string_view number = fileName.substr(marker + kMarker.size());
    if (number.empty() || number.front() == '0' ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    ino_t inode = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), inode);
    if (ec != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return inode;
}

bool IsSaveTemporaryName(std::string_view fileName) { return InodeInTemporaryName(fileName).has_value(); }

void RemoveStaleSaveTemporaries(int folderFd)
{
    const std::vector<Candidate> candidates = NumberedTemporariesIn(folderFd);
    if (candidates.empty())
        return;
    const bool quietFirst = LocksMayStayOnThisMachine(folderFd);
    for (const Candidate& c : candidates)
        RemoveIfLeftOver(folderFd, c, quietFirst);
}

} // namespace gyr
