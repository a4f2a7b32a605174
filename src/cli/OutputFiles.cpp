#include "cli/OutputFiles.h"

#include "cli/OutputError.h"
#include "system/FileRename.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace gyr::cli {
namespace {

// The staged file that a signal should remove: one at a time in this
// program. Written only outside signal handlers, read inside them.
char gStagedPath[PATH_MAX + 1];
volatile std::sig_atomic_t gStaged = 0;

void Remember(const std::string& path)
{
    gStaged = 0;
    if (path.size() > PATH_MAX)
        return;
    std::memcpy(gStagedPath, path.c_str(), path.size() + 1);
    gStaged = 1;
}

void Forget() { gStaged = 0; }

void OnSignal(int signalNumber)
{
    if (gStaged)
        ::unlink(gStagedPath);
    ::raise(signalNumber);  // the handler was reset: the default action ends the program
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

void WriteAll(int fd, std::span<const std::uint8_t> bytes, const std::string& what)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ThrowSystemError("cannot write " + what, n < 0 ? errno : EIO);
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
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

void ThrowSystemError(const std::string& what, int errorNumber)
{
    throw OutputError(what + ": " + std::strerror(errorNumber));
}

void CheckOutputFolder(const std::string& folder, const std::string& option, const std::string& given)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw OutputError(option + " must be an existing folder, got " + given);
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw OutputError(option + " must be a folder that takes new files, got " + given + " (" +
                          std::strerror(errno) + ")");
}

void CheckOutputFile(const std::string& path)
{
    const std::string folder = FolderOf(path);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw OutputError("-o must name a file in an existing folder, got " + path);
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw OutputError("-o must name a file in a folder that takes new files, got " + path + " (" +
                          std::strerror(errno) + ")");
    if (::stat(path.c_str(), &st) != 0)
        return;
    if (S_ISDIR(st.st_mode))
        throw OutputError("-o must name a file, got " + path + ", which is a folder");
    // The bits are read as well: the system lets a privileged user replace
    // a read-only file, which the window's Save never does.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0)
        throw OutputError("-o must name a file that may be replaced, got " + path + ", which is read-only");
}

StagedFile::StagedFile(std::string path) : path_(std::move(path))
{
    // The temporary name must stay within the longest name a folder takes.
    const std::string folder = FolderOf(path_);
    std::string pattern = folder + "/." + BaseOf(path_).substr(0, 200) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0)
        ThrowSystemError("cannot create a file in " + folder, errno);
    tempPath_.assign(name.data());
    Remember(tempPath_);
    if (::fchmod(fd_, NewFileMode()) != 0)
        ThrowSystemError("cannot create " + path_, errno);
}

StagedFile::~StagedFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!committed_) {
        Forget();
        ::unlink(tempPath_.c_str());
    }
}

void StagedFile::write(std::span<const std::uint8_t> bytes) { WriteAll(fd_, bytes, path_); }

void StagedFile::finishWriting()
{
    if (::fsync(fd_) != 0)
        ThrowSystemError("cannot write " + path_, errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        ThrowSystemError("cannot write " + path_, errno);
}

void StagedFile::commitReplacing()
{
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::fchmod(fd_, st.st_mode & 07777) != 0)
        ThrowSystemError("cannot replace " + path_, errno);
    finishWriting();
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0)
        ThrowSystemError("cannot replace " + path_, errno);
    committed_ = true;
    Forget();
    SyncFolder(FolderOf(path_));
}

void StagedFile::commitNew()
{
    finishWriting();
    RenameNoReplace(tempPath_, path_);
    committed_ = true;
    Forget();
    SyncFolder(FolderOf(path_));
}

void StandardOutputSink::write(std::span<const std::uint8_t> bytes) { WriteAll(STDOUT_FILENO, bytes, "standard output"); }

void RemoveStagedFilesOnSignals()
{
    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signalNumber, &action, nullptr);
}

} // namespace gyr::cli
