// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/StagedFile.h"

#include "system/Errors.h"
#include "system/FileRename.h"
#include "system/KeptAttributes.h"
#include "system/LockedTemporary.h"
#include "system/PathParts.h"
#include "system/SaveTemporaries.h"
#include "system/WriteAll.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace gyr {

StagedFile::StagedFile(std::string name, ExistingFile existing)
    : name_(std::move(name)),
      target_(existing == ExistingFile::Replace ? FindReplacedFile(name_) : FindNewFile(name_)),
      folder_(FolderOf(target_.file))
{
    // Not even a temporary file goes where a refused link leads.
    if (target_.refusal == Refusal::ForeignLink)
        throw EFCreateError(name_, target_.error);
    folderFd_ = OpenFile(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd_.valid())
        throw EFCreateError(name_, errno);
    LockedTemporary made;
    if (const int error = MakeLockedTemporary(folderFd_.get(), FileNameOf(target_.file), made); error != 0)
        throw EFCreateError(name_, error);
    file_ = std::move(made.file);
    temporaryName_ = std::move(made.name);
    temporaryPath_ = folder_ + "/" + temporaryName_;
    // Room the new file may need, taken back from writers that were
    // killed; never in a folder that only a link led to.
    if (!target_.throughLink)
        RemoveStaleSaveTemporaries(folderFd_.get());
}

StagedFile::~StagedFile()
{
    // Removed while still locked, so that its name cannot meanwhile have
    // gone to another writer's file.
    if (!committed_ && file_.valid())
        ::unlinkat(folderFd_.get(), temporaryName_.c_str(), 0);
}

void StagedFile::write(std::span<const std::uint8_t> bytes)
{
    const int error = file_.valid() ? WriteAll(file_.get(), bytes) : EBADF;
    if (error != 0)
        throw EWriteError(error);
}

void StagedFile::flush()
{
    if (!file_.valid())
        throw EWriteError(EBADF);
    if (::fsync(file_.get()) != 0)
        throw EWriteError(errno);
}

// The file keeps its lock until it has its name, so no other save can take
// it for a leftover in between.
void StagedFile::committed(int renameError)
{
    if (renameError != 0)
        return;
    committed_ = true;
    ::fsync(folderFd_.get()); // the renaming itself lasts through a power cut
    file_.close();
}

void StagedFile::commitReplacing()
{
    if (target_.refusal == Refusal::BrokenLink)
        throw EFCreateError(name_, target_.error);
    // Asked again: a large picture leaves time for the file to change.
    const ReplacedFile now = FindReplacedFile(target_.file);
    if (now.refused())
        throw EFCreateError(name_, now.error);
    if (!file_.valid())
        throw EWriteError(EBADF);
    if (const int error = GiveAttributes(file_.get(), AttributesToKeep(target_.file)); error != 0)
        throw EFCreateError(name_, error);
    flush();
    const std::string leaf = FileNameOf(target_.file);
    const int error = ::renameat(folderFd_.get(), temporaryName_.c_str(), folderFd_.get(), leaf.c_str()) == 0 ? 0 : errno;
    committed(error);
    if (error != 0)
        throw EFCreateError(name_, error);
}

void StagedFile::commitNew()
{
    // The name is a link, so it is taken. The temporary file may lie beside
    // the link's target, in another folder or on another disk, where the
    // renaming would report that rather than the taken name.
    if (target_.throughLink)
        throw EInOutError(InOutCodeOf(EEXIST));
    if (!file_.valid())
        throw EWriteError(EBADF);
    if (const int error = GiveAttributes(file_.get(), NewFileAttributes()); error != 0)
        throw EFCreateError(name_, error);
    flush();
    const int error = RenameNoReplaceAt(folderFd_.get(), temporaryName_, folderFd_.get(), FileNameOf(name_));
    committed(error);
    if (error != 0)
        throw EInOutError(InOutCodeOf(error));
}

} // namespace gyr
