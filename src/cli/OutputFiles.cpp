// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/OutputFiles.h"

#include "cli/OutputError.h"
#include "system/Errors.h"
#include "system/PathParts.h"
#include "system/ReplacedFile.h"
#include "system/WriteAll.h"

#include <csignal>
#include <cstring>
#include <limits.h>
#include <unistd.h>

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

std::string Reason(int errorNumber) { return std::strerror(errorNumber); }

// Runs a step of a staged file and tells the system's failures of writing
// and creating in the program's words; `creating` says what the file's
// creation error means at that step.
template <typename Step>
void TellingErrors(const std::string& path, const char* creating, Step step)
{
    try {
        step();
    } catch (const EWriteError& e) {
        ThrowSystemError("cannot write " + path, e.systemError());
    } catch (const EFCreateError& e) {
        ThrowSystemError(creating + path, e.systemError());
    }
}

} // namespace

void ThrowSystemError(const std::string& what, int errorNumber)
{
    throw OutputError(what + ": " + Reason(errorNumber));
}

void CheckOutputFolder(const std::string& folder, const std::string& option, const std::string& given)
{
    const Verdict verdict = CheckFolderTakesFiles(folder);
    if (verdict.refusal == Refusal::NoFolder)
        throw OutputError(option + " must be an existing folder, got " + given);
    if (verdict.refusal != Refusal::None)
        throw OutputError(option + " must be a folder that takes new files, got " + given + " (" +
                          Reason(verdict.error) + ")");
}

void CheckOutputFile(const std::string& path)
{
    const ReplacedFile target = FindReplacedFile(path);
    // A link is shown with the file it leads to, whose folder and
    // permissions are the ones that count.
    const std::string given = target.throughLink ? path + ", a link to " + target.file : path;
    switch (target.refusal) {
    case Refusal::None:
        return;
    case Refusal::NoFolder:
        throw OutputError("-o must name a file in an existing folder, got " + path);
    case Refusal::FolderRefuses:
        throw OutputError("-o must name a file in a folder that takes new files, got " + given + " (" +
                          Reason(target.error) + ")");
    case Refusal::IsFolder:
        throw OutputError("-o must name a file, got " + given + ", which is a folder");
    case Refusal::NotAFile:
        throw OutputError("-o must name a file, got " + given +
                          ", which is not a regular file (-o - writes to standard output)");
    case Refusal::ReadOnly:
        throw OutputError("-o must name a file that may be replaced, got " + given + ", which is read-only");
    case Refusal::BrokenLink:
        throw OutputError("-o must name a file or a link to one, got " + path + ", a link that leads nowhere (" +
                          Reason(target.error) + ")");
    }
}

StagedFile::StagedFile(std::string path) try : file_(path) {
    Remember(file_.temporaryPath());
} catch (const EFCreateError& e) {
    ThrowSystemError("cannot create a file in " + FolderOf(FindReplacedFile(path).file), e.systemError());
}

StagedFile::~StagedFile()
{
    // Before the file goes, so that a signal never removes a name reused since.
    Forget();
}

void StagedFile::write(std::span<const std::uint8_t> bytes)
{
    TellingErrors(path(), "cannot create ", [&] { file_.write(bytes); });
}

void StagedFile::commitReplacing()
{
    TellingErrors(path(), "cannot replace ", [this] { file_.commitReplacing(); });
    Forget();
}

void StagedFile::commitNew()
{
    // EInOutError for a taken name passes on: a series reports it as the
    // window's series does.
    TellingErrors(path(), "cannot create ", [this] { file_.commitNew(); });
    Forget();
}

void StandardOutputSink::write(std::span<const std::uint8_t> bytes)
{
    if (const int error = WriteAll(STDOUT_FILENO, bytes); error != 0)
        ThrowSystemError("cannot write standard output", error);
}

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
