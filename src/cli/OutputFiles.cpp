// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/OutputFiles.h"

#include "cli/OutputError.h"
#include "cli/OutputMessages.h"
#include "cli/ShownText.h"
#include "system/Errors.h"
#include "system/PathLinks.h"
#include "system/PathParts.h"
#include "system/ReplacedFile.h"
#include "system/WriteAll.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gyr::cli {
namespace {

// The staged file that a signal should remove: one at a time in this
// program. Written only outside signal handlers, read inside them.
char gStagedPath[PATH_MAX + 1];
// Set to 1 only while gStagedPath holds a whole, zero-ended name; volatile sig_atomic_t is the
// type a handler may read.
volatile std::sig_atomic_t gStaged = 0;

void Remember(const std::string& path)
{
    // Cleared before the copy, so a signal that arrives halfway through never unlinks a
    // half-written name.
    gStaged = 0;
    // A name longer than PATH_MAX is not recorded, so a signal leaves that temporary file behind.
    if (path.size() > PATH_MAX)
        return;
    // size() + 1 copies the terminating zero too; the buffer has PATH_MAX + 1 bytes, so a name of
    // exactly PATH_MAX fits.
    std::memcpy(gStagedPath, path.c_str(), path.size() + 1);
    gStaged = 1;
}

void Forget() { gStaged = 0; }

// Calls only unlink and raise, which POSIX allows in a handler.
void OnSignal(int signalNumber)
{
    if (gStaged)
        ::unlink(gStagedPath);
    ::raise(signalNumber);  // the handler was reset: the default action ends the program
}

// Block devices and sockets do not count, so they go on to FindReplacedFile's checks.
bool IsDevice(const struct stat& st) { return S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode); }

// Runs a step of a staged file and tells the system's failures in the
// program's words; `creating` says what the file's creation error means at
// that step.
template <typename Step>
void TellingErrors(const std::string& path, const char* creating, Step step)
{
    // Only these three error types are reworded; any other exception passes through unchanged.
    try {
        step();
    } catch (const EWriteError& e) {
        throw OutputError(WritingFailedMessage("cannot write", path, e.systemError()));
    } catch (const EFCreateError& e) {
        throw OutputError(WritingFailedMessage(creating, path, e.systemError()));
    } catch (const EInOutError&) {
        throw OutputError(Shown(path) + " was taken while the picture was drawn; it stays as it was (a series never "
                                        "replaces a file)");
    }
}

OpenFile OpenDevice(const std::string& path)
{
    // Without O_CREAT only something already there is opened; O_NOCTTY keeps a terminal from
    // becoming the controlling one.
    OpenFile device(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (!device.valid())
        throw OutputError(WritingFailedMessage("cannot open", path, errno));
    struct stat st {};
    // Asked again of what was opened: a file put there meanwhile would be
    // written over in place.
    if (::fstat(device.get(), &st) != 0 || !IsDevice(st))
        throw OutputError(OutputRefusalMessage(path, {path, false, Refusal::NotAFile, EINVAL}));
    // A terminal passes IsDevice as a character device, so it is refused here, once opened.
    if (::isatty(device.get()))
        throw OutputError("-o must go to a file or a pipe, got " + Shown(path) + ", a terminal");
    return device;
}

} // namespace

void CheckOutputFolder(const std::string& folder, const std::string& option, const std::string& given)
{
    const Verdict verdict = CheckFolderTakesFiles(folder);
    // A refused link is reported ahead of the verdict, so a stranger's link is named as such
    // whatever the folder behind it says.
    if (ResolvePath(folder).refusedLink)
        throw OutputError(option + " must not lead through another user's link in a shared folder, got " + Shown(given));
    if (verdict.refusal == Refusal::NoFolder)
        throw OutputError(option + " must be an existing folder, got " + Shown(given));
    if (verdict.refusal != Refusal::None)
        throw OutputError(option + " must be a folder that takes new files, got " + Shown(given) + " (" +
                          std::strerror(verdict.error) + ")");
}

OutputKind CheckOutputFile(const std::string& path)
{
    struct stat st {};
    // stat follows links, so a /dev/stdout that leads to a pipe counts as a device; a failing stat
    // (nothing there yet) goes on to the file checks.
    if (::stat(path.c_str(), &st) == 0 && IsDevice(st)) {
        if (ResolvePath(path).refusedLink)
            throw OutputError(OutputRefusalMessage(path, {path, true, Refusal::ForeignLink, EACCES}));
        return OutputKind::Device;
    }
    const ReplacedFile target = FindReplacedFile(path);
    if (target.refused())
        throw OutputError(OutputRefusalMessage(path, target));
    return OutputKind::File;
}

void CheckSeriesNames(const std::string& folder, std::span<const std::string> paths)
{
    // FindNewFile, since a series never replaces; the first refused name ends the check.
    for (const std::string& path : paths)
        if (const ReplacedFile target = FindNewFile(path); target.refused())
            throw OutputError(SeriesRefusalMessage(folder, path, target));
}

std::string FormatNeededMessage(const std::string& output, bool animated)
{
    struct stat st {};
    // With nothing at the path, both flags are false and the message asks for a known extension.
    const bool there = ::stat(output.c_str(), &st) == 0;
    return FormatNeededMessage(output, animated, there && S_ISDIR(st.st_mode), there && IsDevice(st));
}

OutputFile::OutputFile(std::string path, OutputKind kind, ExistingFile existing)
    : path_(std::move(path)), existing_(existing)
{
    // A device is neither staged nor remembered for signals.
    if (kind == OutputKind::Device) {
        device_ = OpenDevice(path_);
        return;
    }
    try {
        staged_.emplace(path_, existing);
    } catch (const EFCreateError& e) {
        // For Replace, the folder named is that of the file a link leads to, where the temporary
        // file goes; for Keep, the path's own folder.
        const std::string file = existing == ExistingFile::Replace ? FindReplacedFile(path_).file : path_;
        throw OutputError(WritingFailedMessage("cannot create a file in", FolderOf(file), e.systemError()));
    }
    // Only once staging has succeeded, so from here on a signal removes the temporary file.
    Remember(staged_->temporaryPath());
}

// Members are destroyed after this body, so the flag is off before staged_ goes.
OutputFile::~OutputFile()
{
    // Before the file goes, so that a signal never removes a name reused since.
    if (staged_)
        Forget();
}

void OutputFile::write(std::span<const std::uint8_t> bytes)
{
    if (!staged_) {
        if (const int error = WriteAll(device_.get(), bytes); error != 0)
            throw OutputError(WritingFailedMessage("cannot write", path_, error));
        return;
    }
    TellingErrors(path_, "cannot create", [&] { staged_->write(bytes); });
}

void OutputFile::commit()
{
    if (!staged_) {
        // For a device, commit only closes it; an error from close still counts as a failed write.
        if (const int error = device_.close(); error != 0)
            throw OutputError(WritingFailedMessage("cannot write", path_, error));
        return;
    }
    if (existing_ == ExistingFile::Replace)
        TellingErrors(path_, "cannot replace", [this] { staged_->commitReplacing(); });
    else
        TellingErrors(path_, "cannot create", [this] { staged_->commitNew(); });
    // Reached only when the commit did not throw; after a failure the flag stays set until the
    // destructor clears it.
    Forget();
}

void StandardOutputSink::write(std::span<const std::uint8_t> bytes)
{
    if (const int error = WriteAll(STDOUT_FILENO, bytes); error != 0)
        throw OutputError(WritingFailedMessage("cannot write", "standard output", error));
}

void RemoveStagedFilesOnSignals()
{
    struct sigaction action {};
    action.sa_handler = OnSignal;
    // OnSignal's raise relies on this reset to the default action to end the program.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signalNumber, &action, nullptr);
}

} // namespace gyr::cli
