#include "system/SafeFileWrite.h"

#include "system/Errors.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace gyr {
namespace {

// A temporary file that is removed unless it has been given its name.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path))
    {
        std::vector<char> pattern(path_.begin(), path_.end());
        pattern.push_back('\0');
        fd_ = ::mkstemp(pattern.data());
        created_ = fd_ >= 0;
        if (created_)
            path_.assign(pattern.data());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (created_ && !kept_)
            ::unlink(path_.c_str());
    }

    bool created() const noexcept { return created_; }
    int fd() const noexcept { return fd_; }
    const std::string& path() const noexcept { return path_; }

    // Closes the file; false when the system reports a failed write here.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void keep() noexcept { kept_ = true; }

private:
    std::string path_;
    int fd_ = -1;
    bool created_ = false;
    bool kept_ = false;
};

std::string DirectoryOf(const std::string& name)
{
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return name.substr(0, slash);
}

std::string BaseOf(const std::string& name)
{
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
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

void SyncDirectory(const std::string& dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void WriteFileReplacing(const std::string& name, std::span<const std::uint8_t> bytes)
{
    std::optional<mode_t> existingMode;
    if (name.empty() || ExistingFileRefuses(name, existingMode))
        throw EFCreateError(name);

    const std::string dir = DirectoryOf(name);
    TemporaryFile temp(dir + "/." + BaseOf(name) + ".XXXXXX");
    if (!temp.created())
        throw EFCreateError(name);
    if (::fchmod(temp.fd(), existingMode.value_or(NewFileMode())) != 0)
        throw EFCreateError(name);

    if (!WriteAll(temp.fd(), bytes) || ::fsync(temp.fd()) != 0 || !temp.close())
        throw EWriteError();

    if (::rename(temp.path().c_str(), name.c_str()) != 0)
        throw EFCreateError(name);
    temp.keep();
    SyncDirectory(dir);
}

} // namespace gyr
