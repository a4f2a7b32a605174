// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a picture's bytes go: a file that takes its name only once it is
// complete, or standard output.

#include "output/ByteSink.h"
#include "system/StagedFile.h"

#include <string>

namespace gyr::cli {

// Checks, before any work, that the folder exists and takes new files;
// raises OutputError naming the option and the value given.
void CheckOutputFolder(const std::string& folder, const std::string& option, const std::string& given);

// Checks that path may become the picture: its folder takes new files, and
// no folder, device or read-only file stands under its name; a symbolic
// link must lead to a file that may be replaced. Raises OutputError.
void CheckOutputFile(const std::string& path);

// The picture's file as the window's Save writes it (system/StagedFile.h):
// a hidden temporary file beside the file it becomes, which takes the name
// only when committed. Until then the name keeps whatever stood there; if
// the work fails, the temporary file goes again. The system's errors are
// told in the program's words, as OutputError.
class StagedFile final : public ByteSink {
public:
    // Raises OutputError when the folder refuses the file.
    explicit StagedFile(std::string path);
    ~StagedFile() override;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Raises OutputError when the disk refuses (full, or the file too large).
    void write(std::span<const std::uint8_t> bytes) override;

    // Puts the complete file under its name, replacing a file of that name
    // in one step and keeping that file's permissions; for a symbolic link,
    // the file at the end of its links is replaced and the link stays.
    void commitReplacing();
    // Puts the complete file under its name, which must be free: raises
    // EInOutError (183 for an existing name, a link included) and replaces
    // nothing.
    void commitNew();

    const std::string& path() const noexcept { return file_.name(); }

private:
    gyr::StagedFile file_;
};

// Standard output, written in full; raises OutputError when it refuses.
class StandardOutputSink final : public ByteSink {
public:
    void write(std::span<const std::uint8_t> bytes) override;
};

// Removes the staged file on SIGINT, SIGTERM and SIGHUP before the signal
// ends the program, so an interrupted run leaves no temporary file.
void RemoveStagedFilesOnSignals();

} // namespace gyr::cli
