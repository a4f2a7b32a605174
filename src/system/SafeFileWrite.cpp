#include "system/SafeFileWrite.h"

#include "system/Errors.h"
#include "system/SaveTemporaries.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace gyr {
namespace {

struct FreeText {
    void operator()(char* text) const { std::free(text); }
};

// The file a save of that name replaces: the name itself, or, when the name
// is a symbolic link, the regular file at the end of its chain of links, so
// that the link stays a link and what it points to gets the new content.
// Nothing for a link that leads nowhere (dangling, looping) or to anything
// but a regular file.
std::optional<std::string> ReplacedFile(const std::string& name)
{
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return name;
    const std::unique_ptr<char, FreeText> resolved(::realpath(name.c_str(), nullptr));
    if (!resolved || ::stat(resolved.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return std::string(resolved.get());
}

// Whether a file of that name is there and may not be replaced: a directory,
// or a file without a single write permission bit. The bits are read here
// because the system lets a privileged user open such a file anyway.
bool ExistingFileRefuses(const std::string& name, std::optional<mode_t>& existingMode)
{
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0)
        return false;
    if (S_ISDIR(st.st_mode))
        return true;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(name.c_str(), W_OK) != 0)
        return true;
    existingMode = st.st_mode & 07777;
    return false;
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void WriteFileReplacing(const std::string& name, std::span<const std::uint8_t> bytes)
{
    const std::optional<std::string> target = name.empty() ? std::nullopt : ReplacedFile(name);
    std::optional<mode_t> existingMode;
    if (!target || ExistingFileRefuses(*target, existingMode))
        throw EFCreateError(name);

    SaveTemporary temp(*target);
    if (!temp.created())
        throw EFCreateError(name);
    // Room the new file may need, taken back from saves that were killed.
    RemoveStaleSaveTemporaries(temp.folder());
    if (::fchmod(temp.fd(), existingMode.value_or(NewFileMode())) != 0)
        throw EFCreateError(name);

    if (!WriteAll(temp.fd(), bytes) || ::fsync(temp.fd()) != 0 || !temp.close())
        throw EWriteError();

    if (::rename(temp.path().c_str(), target->c_str()) != 0)
        throw EFCreateError(name);
    temp.keep();
    SyncFolder(temp.folder());
}

} // namespace gyr
