// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/LockedTemporary.h"

#include "system/FileRename.h"
#include "system/SaveTemporaries.h"
#include "system/WriterLock.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>

namespace gyr {
namespace {

// Tries before giving up on names that someone else's files hold.
constexpr int kAttempts = 16;
constexpr mode_t kPrivate = 0600;

// Results of one try: made, try again with a new file, or fall back to
// making the file under a name.
enum class Outcome { Made, Again, Unnamed, Failed };

std::string UniqueText()
{
    static constexpr std::string_view kCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string text(6, 'A');
    for (char& c : text)
        c = kCharacters[random() % kCharacters.size()];
    return text;
}

// Locks the file and works out its numbered name. A file system without
// locks still takes the save; its files are then never tidied, since no
// save can tell them from live ones.
std::string LockAndNumber(const OpenFile& file, std::string_view fileName, int& error)
{
    LockForWriting(file.get());
    struct stat st {};
    if (::fstat(file.get(), &st) != 0) {
        error = errno;
        return {};
    }
    error = 0;
    return SaveTemporaryName(fileName, st.st_ino);
}

// A file without a name, locked, then given its numbered name.
Outcome MakeWithoutName(int folderFd, std::string_view fileName, LockedTemporary& made, int& error)
{
    OpenFile file(::openat(folderFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, kPrivate));
    if (!file.valid()) {
        error = errno;
        const bool unsupported = error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
        return unsupported ? Outcome::Unnamed : Outcome::Failed;
    }
    std::string name = LockAndNumber(file, fileName, error);
    if (error != 0)
        return Outcome::Failed;
    const std::string self = "/proc/self/fd/" + std::to_string(file.get());
    if (::linkat(AT_FDCWD, self.c_str(), folderFd, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        error = errno;
        if (error == EEXIST)
            return Outcome::Again;
        return error == ENOENT ? Outcome::Unnamed : Outcome::Failed; // ENOENT: no /proc
    }
    made = {std::move(file), std::move(name)};
    return Outcome::Made;
}

// A file made under a name of the moment, locked, then renamed to its
// numbered name. Only a writer killed in that moment leaves a file that
// no save recognises.
Outcome MakeWithName(int folderFd, std::string_view fileName, LockedTemporary& made, int& error)
{
    const std::string first = UnnumberedTemporaryName(fileName, UniqueText());
    OpenFile file(::openat(folderFd, first.c_str(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, kPrivate));
    if (!file.valid()) {
        error = errno;
        return error == EEXIST ? Outcome::Again : Outcome::Failed;
    }
    std::string name = LockAndNumber(file, fileName, error);
    if (error == 0)
        error = RenameNoReplaceAt(folderFd, first, folderFd, name);
    if (error == EEXIST) {
        ::unlinkat(folderFd, first.c_str(), 0);
        return Outcome::Again;
    }
    // Any other failure keeps the name of the moment: the save goes on.
    made = {std::move(file), error == 0 ? std::move(name) : first};
    error = 0;
    return Outcome::Made;
}

} // namespace

int MakeLockedTemporary(int folderFd, std::string_view fileName, LockedTemporary& made, TemporaryNaming naming)
{
    bool withoutName = naming == TemporaryNaming::WithoutNameFirst;
    int error = EEXIST;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const Outcome outcome = withoutName ? MakeWithoutName(folderFd, fileName, made, error)
                                            : MakeWithName(folderFd, fileName, made, error);
        switch (outcome) {
        case Outcome::Made:
            return 0;
        case Outcome::Failed:
            return error;
        case Outcome::Unnamed:
            withoutName = false;
            --attempt; // not a try of its own
            break;
        case Outcome::Again:
            break;
        }
    }
    return error;
}

} // namespace gyr
