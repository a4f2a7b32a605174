// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a picture's bytes go: a file that takes its name only once it is
// complete, a device or pipe that takes them as they come, or standard
// output; and the checks that find, before any drawing, what would keep
// the picture from being written. Every failure is an OutputError.

#include "output/ByteSink.h"
#include "system/ExistingFile.h"
#include "system/OpenFile.h"
#include "system/StagedFile.h"

#include <optional>
#include <span>
#include <string>

namespace gyr::cli {

// How -o is written.
enum class OutputKind {
    File,   // a regular file, staged (system/StagedFile.h)
    Device, // a character device or a pipe (/dev/null; /dev/stdout when it is a pipe), written directly
};

// Checks that the folder exists and takes new files; raises OutputError
// naming the option and the value given.
void CheckOutputFolder(const std::string& folder, const std::string& option, const std::string& given);

// Checks that path may become the picture and tells how it is written: a
// device or pipe directly; otherwise a file whose folder takes new files,
// with no folder, block device, socket or read-only file under its name and
// a name the system takes; a symbolic link must lead to a file that may be
// replaced, and not be a stranger's in a shared folder (system/PathLinks.h).
// Raises OutputError.
OutputKind CheckOutputFile(const std::string& path);

// Checks that every name of a series in the folder is free (a link that
// leads nowhere takes a name as well); raises OutputError naming the first
// that is taken.
void CheckSeriesNames(const std::string& folder, std::span<const std::string> paths);

// The error of -o when its format cannot be told from its name: a folder is
// called a folder, a device asks for --format.
std::string FormatNeededMessage(const std::string& output, bool animated);

// The picture's file. A file is written as the window's Save writes it
// (system/StagedFile.h): a hidden temporary file beside the file it
// becomes, which takes the name only when committed; until then the name
// keeps whatever stood there, and if the work fails, the temporary file
// goes again. A device or pipe takes the bytes as they come.
class OutputFile final : public ByteSink {
public:
    // Raises OutputError when the folder refuses the file, or when the
    // device is a terminal. Opening a pipe waits for its reader.
    OutputFile(std::string path, OutputKind kind, ExistingFile existing = ExistingFile::Replace);
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Raises OutputError when the disk refuses (full, or the file too large).
    void write(std::span<const std::uint8_t> bytes) override;

    // Puts the complete file under its name: replacing a file of that name
    // in one step and keeping what KeptAttributes.h says (for a symbolic
    // link, the file at the end of its links is replaced and the link
    // stays), or with Keep only under a free name. Raises OutputError, also
    // for a name taken meanwhile, and replaces nothing then.
    void commit();

    const std::string& path() const noexcept { return path_; }

private:
    std::string path_;
    ExistingFile existing_;
    std::optional<gyr::StagedFile> staged_;
    OpenFile device_;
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
