// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/PathLinks.h"

#include "system/PathParts.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <deque>
#include <memory>
#include <unistd.h>
#include <vector>

namespace gyr {
namespace {

// As many links as the system follows in one path before it gives up.
constexpr int kMostLinks = 40;

// Releases the buffer getcwd allocates.
struct FreeText {
    void operator()(char* text) const { std::free(text); }
};

// Splits at slashes, dropping the empty parts that repeated or edge slashes leave ("a//b/" gives
// "a", "b"), and puts them before the parts still to walk, so a link's text resolves before the
// rest of the path.
void AppendParts(std::deque<std::string>& parts, const std::string& path)
{
    std::deque<std::string> added;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start)
            added.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    parts.insert(parts.begin(), added.begin(), added.end());
}

// Avoids a doubled slash when the folder is the root.
std::string Join(const std::string& folder, const std::string& part)
{
    std::string path = folder;
    if (path != "/")
        path += '/';
    path += part;
    return path;
}

// The text of a link, or an error number.
int ReadLink(const std::string& path, std::string& text)
{
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0)
        return errno;
    // A result filling the whole buffer may be cut short, so it counts as too long; empty link
    // text is reported as ENOENT, which keeps text.front() in ResolvePath valid.
    if (static_cast<std::size_t>(n) >= buffer.size())
        return ENAMETOOLONG;
    text.assign(buffer.data(), static_cast<std::size_t>(n));
    return text.empty() ? ENOENT : 0;
}

} // namespace

bool MayFollowLink(const struct stat& link, const struct stat& folder, uid_t user)
{
    // Only in a folder that is both sticky and writable by others is a link restricted: it is
    // followed when the user or the folder's owner owns it.
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == user || link.st_uid == folder.st_uid;
}

ResolvedPath ResolvePath(const std::string& name)
{
    ResolvedPath resolved;
    std::string folder = "/";
    // A relative or empty name starts from the working directory; an empty name resolves to it.
    if (name.empty() || name.front() != '/') {
        const std::unique_ptr<char, FreeText> here(::getcwd(nullptr, 0));
        if (!here) {
            resolved.error = errno;
            return resolved;
        }
        folder = here.get();
    }
    std::deque<std::string> parts;
    AppendParts(parts, name);
    const uid_t user = ::geteuid();
    int links = 0;
    while (!parts.empty()) {
        const std::string part = parts.front();
        parts.pop_front();
        if (part == ".")
            continue;
        if (part == "..") {
            // ".." is taken on the folder reached so far, whose links are already resolved.
            folder = FolderOf(folder);
            continue;
        }
        const std::string next = Join(folder, part);
        struct stat st {};
        if (::lstat(next.c_str(), &st) != 0) {
            // Only a missing last part is accepted, as the name of a file still to be made.
            if (errno != ENOENT || !parts.empty()) {
                resolved.error = errno;
                return resolved;
            }
            folder = next; // a new file
            break;
        }
        if (S_ISLNK(st.st_mode)) {
            struct stat folderStat {};
            // Links are counted over the whole walk, not per part.
            if (++links > kMostLinks) {
                resolved.error = ELOOP;
                return resolved;
            }
            // folder is still the one holding the link, whose mode and owner MayFollowLink weighs.
            if (::stat(folder.c_str(), &folderStat) != 0 || !MayFollowLink(st, folderStat, user)) {
                resolved.error = EACCES;
                resolved.refusedLink = true;
                return resolved;
            }
            std::string text;
            if (const int error = ReadLink(next, text); error != 0) {
                resolved.error = error;
                return resolved;
            }
            // Absolute link text restarts at the root; relative text goes on from the link's
            // folder.
            if (text.front() == '/')
                folder.assign(1, '/');
            AppendParts(parts, text);
            continue;
        }
        // A non-directory may only be the last part.
        if (!parts.empty() && !S_ISDIR(st.st_mode)) {
            resolved.error = ENOTDIR;
            return resolved;
        }
        folder = next;
    }
    // The result holds no links, ".", ".." or empty parts.
    resolved.path = folder;
    return resolved;
}

} // namespace gyr
