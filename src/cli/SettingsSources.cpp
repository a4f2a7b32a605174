// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SettingsSources.h"

#include "cli/PictureSettingsReader.h"
#include "output/HeldSettings.h"
#include "pdf/PdfInfo.h"
#include "system/OpenFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gyr::cli {
namespace {

// A settings file is a few hundred bytes; anything near this is not one.
constexpr std::size_t kLargestSettingsFile = 65536;

// Turns an errno value into a result that holds no text and the reason from strerror.
SettingsText CannotRead(int error) { return {{}, std::string("cannot be read: ") + std::strerror(error)}; }

// Reads to the end, at most `most` bytes and one more to tell it was more.
bool ReadUpTo(int fd, std::size_t most, std::string& text, int& error)
{
    // Reading stops once the text holds more than most bytes, so a caller tells an oversized input
    // by size() > most; with most 65536 and each read filling the chunk, a 100000-byte file stops
    // at 73728 bytes.
    char chunk[8192];
    while (text.size() <= most) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A read interrupted by a signal is retried rather than reported.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            return false;
        }
        if (n == 0)
            return true;
        text.append(chunk, static_cast<std::size_t>(n));
    }
    return true;
}

// Names a file that is not regular, for the refusal; whatever is not a folder, pipe or socket is
// called a device.
std::string KindOf(const struct stat& st)
{
    if (S_ISDIR(st.st_mode))
        return "a folder";
    if (S_ISFIFO(st.st_mode))
        return "a pipe";
    if (S_ISSOCK(st.st_mode))
        return "a socket";
    return "a device";
}

// Gives the picture reader access by offset to a file that is already open; it does not own fd, so
// the caller must keep it open while the reader runs.
class PictureFile final : public PictureBytes {
public:
    PictureFile(int fd, std::uint64_t size, std::string path) : fd_(fd), size_(size), path_(std::move(path)) {}
    std::uint64_t size() const override { return size_; }
    std::string read(std::uint64_t offset, std::size_t length) const override
    {
        std::string bytes(length, '\0');
        std::size_t got = 0;
        // Reads stop at the size given at construction, at end of file or on an error, so the
        // result may be shorter than length, and an offset past the size gives an empty string.
        while (got < length && offset + got < size_) {
            const ssize_t n = ::pread(fd_, bytes.data() + got, length - got, static_cast<off_t>(offset + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);
        return bytes;
    }
    std::optional<std::string> pdfInfo(std::string_view key) const override
    {
        // The PDF info entry is looked up by the path rather than through the open descriptor.
        return PdfInfoEntryOfFile(path_, key);
    }

private:
    int fd_;
    std::uint64_t size_;
    std::string path_;
};

} // namespace

SettingsText ReadWholeText(const std::string& path, std::size_t most, std::string_view what)
{
    OpenFile opened;
    // The path "-" reads standard input, which is not opened here, so opened stays empty for it.
    int fd = STDIN_FILENO;
    if (path != "-") {
        opened = OpenFile(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
        if (!opened.valid())
            return CannotRead(errno);
        fd = opened.get();
    }
    struct stat st {};
    // A folder is refused before reading; a failed fstat is not treated as an error, and a pipe
    // passes, so a shell's <(...) can be read.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
        return {{}, "must be " + std::string(what) + ", got a folder"};
    SettingsText read;
    int error = 0;
    if (!ReadUpTo(fd, most, read.text, error))
        return CannotRead(error);
    // More than most bytes means the input was cut short; the limit is shown in whole KiB, so
    // 65536 shows as 64.
    if (read.text.size() > most)
        return {{}, "is larger than " + std::to_string(most / 1024) + " KiB, too large for " + std::string(what)};
    return read;
}

SettingsText ReadSettingsFile(const std::string& path)
{
    return ReadWholeText(path, kLargestSettingsFile, "a settings file");
}

SettingsText ReadPictureSettings(const std::string& path)
{
    // Not blocking: a pipe without a writer would wait for ever.
    const OpenFile opened(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    // The fstat check below refuses a pipe or device before anything is read from it.
    if (!opened.valid())
        return CannotRead(errno);
    struct stat st {};
    if (::fstat(opened.get(), &st) != 0)
        return CannotRead(errno);
    // Only a regular file is read, and its fstat size bounds every later read of PictureFile.
    if (!S_ISREG(st.st_mode))
        return {{}, "must be a picture file, got " + KindOf(st)};
    // The temporary PictureFile borrows opened's descriptor and lasts only for this call, so the
    // descriptor stays open while SettingsHeldIn reads.
    return SettingsHeldIn(PictureFile(opened.get(), static_cast<std::uint64_t>(st.st_size), path));
}

} // namespace gyr::cli
