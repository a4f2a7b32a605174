#pragma once
// Where a picture's bytes go: a file that takes its name only once it is
// complete, or standard output.

#include "output/ByteSink.h"

#include <string>

namespace gyr::cli {

// Checks, before any work, that the folder exists and takes new files;
// raises OutputError naming the option and the value given.
void CheckOutputFolder(const std::string& folder, const std::string& option, const std::string& given);

// Checks that path may become the picture: its folder takes new files, and
// no folder or read-only file stands under its name. Raises OutputError.
void CheckOutputFile(const std::string& path);

// A hidden temporary file beside the picture's name that becomes the
// picture only when committed. Until then the name keeps whatever stood
// there; if the work fails, the temporary file goes again.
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
    // in one step and keeping that file's permissions.
    void commitReplacing();
    // Puts the complete file under its name, which must be free: raises
    // EInOutError (183 for an existing name) and replaces nothing.
    void commitNew();

    const std::string& path() const noexcept { return path_; }

private:
    void finishWriting();

    std::string path_;
    std::string tempPath_;
    int fd_ = -1;
    bool committed_ = false;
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
