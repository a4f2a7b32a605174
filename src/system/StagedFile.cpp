// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/StagedFile.h"

#include "system/Errors.h"
#include "system/FileRename.h"
#include "system/PathParts.h"
#include "system/SaveTemporaries.h"
#include "system/WriteAll.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gyr {
namespace {

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// The permissions the new file takes over from the file it replaces.
mode_t ReplacingMode(const std::string& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    return NewFileMode();
}

// Makes the renaming itself last through a power cut.
void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

StagedFile::StagedFile(std::string name)
    : name_(std::move(name)), target_(FindReplacedFile(name_)), folder_(FolderOf(target_.file))
{
    std::string path = SaveTemporaryTemplate(target_.file);
    // mkstemp's file is readable by its owner alone until it is complete and
    // takes its final permissions.
    fd_ = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd_ < 0)
        throw EFCreateError(name_, errno);
    temporaryPath_ = std::move(path);
    // Room the new file may need, taken back from saves that were killed.
    RemoveStaleSaveTemporaries(folder_);
}

StagedFile::~StagedFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!committed_)
        ::unlink(temporaryPath_.c_str());
}

void StagedFile::write(std::span<const std::uint8_t> bytes)
{
    const int error = fd_ >= 0 ? WriteAll(fd_, bytes) : EBADF;
    if (error != 0)
        throw EWriteError(error);
}

void StagedFile::finishWriting(mode_t mode)
{
    if (fd_ < 0)
        throw EWriteError(EBADF);
    if (::fchmod(fd_, mode) != 0)
        throw EFCreateError(name_, errno);
    if (::fsync(fd_) != 0)
        throw EWriteError(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        throw EWriteError(errno);
}

void StagedFile::commitReplacing()
{
    if (target_.refusal == Refusal::BrokenLink)
        throw EFCreateError(name_, target_.error);
    // Asked again: a large picture leaves time for the file to change.
    const ReplacedFile now = FindReplacedFile(target_.file);
    if (now.refused())
        throw EFCreateError(name_, now.error);
    finishWriting(ReplacingMode(target_.file));
    if (::rename(temporaryPath_.c_str(), target_.file.c_str()) != 0)
        throw EFCreateError(name_, errno);
    committed_ = true;
    SyncFolder(folder_);
}

void StagedFile::commitNew()
{
    // The name is a link, so it is taken. The temporary file may lie beside
    // the link's target, in another folder or on another disk, where the
    // renaming would report that rather than the taken name.
    if (target_.throughLink)
        throw EInOutError(InOutCodeOf(EEXIST));
    finishWriting(NewFileMode());
    RenameNoReplace(temporaryPath_, name_);
    committed_ = true;
    SyncFolder(folder_);
}

} // namespace gyr
