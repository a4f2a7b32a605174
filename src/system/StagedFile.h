// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file written in pieces under a hidden temporary name, which takes its
// real name only once it is complete and flushed to the disk: a reader never
// sees half a file, and a failure leaves the old file of the name whole and
// no temporary file behind. A poster is written row by row this way without
// ever being held in memory as a whole file.
//
// The temporary file lies beside the file it becomes, so that taking the
// name is one rename within one folder; it is made and locked as
// LockedTemporary.h says, and making it removes the leftovers of killed
// writers from that folder (SaveTemporaries.h), unless the folder was
// reached through the name's link: a save tidies only the folder of the
// name it was given. Any number of saves may write into one folder at once,
// under the same name or others. Replacing a file thus needs room for both
// for a moment.

#include "system/ExistingFile.h"
#include "system/OpenFile.h"
#include "system/ReplacedFile.h"

#include <cstdint>
#include <span>
#include <string>

namespace gyr {

class StagedFile {
public:
    // Makes the temporary file for `name`. With Replace, it lies beside the
    // file a replacement of the name writes (ReplacedFile.h; for a symbolic
    // link, the regular file at the end of its links), or beside the name
    // itself when there is no such file; with Keep, always beside the name,
    // whose link is never followed. Raises EFCreateError with the name as
    // given when the folder refuses the new file, or when a link on the way
    // is one that PathLinks.h refuses.
    explicit StagedFile(std::string name, ExistingFile existing = ExistingFile::Replace);
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    // Removes the temporary file unless it was committed.
    ~StagedFile();

    // Raises EWriteError when the disk refuses (full, or the file-size limit).
    void write(std::span<const std::uint8_t> bytes);

    // Puts the complete file in place of the one the name leads to, in one
    // step: a link stays a link and what it points to gets the new content.
    // The file keeps the replaced file's permissions, and its owner, group,
    // access control list and extended attributes as far as the system
    // permits (KeptAttributes.h); a new one gets the usual permissions for
    // new files. Other hard links of a replaced file keep the old content,
    // since the name is given a new file rather than the old one rewritten
    // in place (which a failure could leave half-written).
    // Raises EFCreateError (name as given) when the name may not be replaced
    // (ReplacedFile.h) or the renaming fails, EWriteError when the last of
    // the bytes cannot be flushed to the disk.
    void commitReplacing();

    // Gives the complete file the name, which must be free: anything under
    // it (a file, a folder, a link, even one that leads nowhere) stays as it
    // is and the commit raises EInOutError (183 for an existing name), like
    // the renaming of a series. Raises EWriteError as commitReplacing does.
    void commitNew();

    const std::string& name() const noexcept { return name_; }
    const std::string& temporaryPath() const noexcept { return temporaryPath_; }
    // The folder the temporary file lies in.
    const std::string& folder() const noexcept { return folder_; }

private:
    void flush();
    void committed(int renameError);

    std::string name_;
    ReplacedFile target_;
    std::string folder_;
    OpenFile folderFd_;
    OpenFile file_;
    std::string temporaryName_; // within the folder
    std::string temporaryPath_;
    bool committed_ = false;
};

} // namespace gyr
