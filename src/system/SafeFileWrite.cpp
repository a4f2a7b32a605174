// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/SafeFileWrite.h"

#include "system/Errors.h"
#include "system/FileRename.h"
#include "system/ReplacedFile.h"
#include "system/StagedFile.h"

#include <cerrno>
#include <sys/stat.h>

namespace gyr {

// Taken becomes EInOutError with the code for EEXIST, and every other refusal becomes
// EFCreateError with the name as given and the refusal's errno.
void CheckFileWriting(const std::string& name, ExistingFile existing)
{
    const ReplacedFile target = existing == ExistingFile::Replace ? FindReplacedFile(name) : FindNewFile(name);
    if (target.refusal == Refusal::Taken)
        throw EInOutError(InOutCodeOf(EEXIST));
    if (target.refused())
        throw EFCreateError(name, target.error);
}

// lstat does not follow a link, so a link that leads nowhere counts as taken too.
void CheckNameFree(const std::string& name)
{
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0)
        throw EInOutError(InOutCodeOf(EEXIST));
}

// StagedFile looks up the target again, and commitReplacing does so once more before the rename;
// if write or commit throws, the StagedFile's destructor removes the temporary file.
void WriteWholeFile(const std::string& name, std::span<const std::uint8_t> bytes, ExistingFile existing)
{
    // Refused before anything is written, so nothing is made in vain.
    CheckFileWriting(name, existing);
    StagedFile file(name, existing);
    file.write(bytes);
    if (existing == ExistingFile::Replace)
        file.commitReplacing();
    else
        file.commitNew();
}

void WriteFileReplacing(const std::string& name, std::span<const std::uint8_t> bytes)
{
    WriteWholeFile(name, bytes, ExistingFile::Replace);
}

} // namespace gyr
