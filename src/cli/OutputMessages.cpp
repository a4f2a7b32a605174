// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/OutputMessages.h"

#include "cli/Formats.h"
#include "cli/ShownText.h"
#include "system/PathParts.h"

#include <cstring>

namespace gyr::cli {
namespace {

// The system's text for the error number, as a std::string so that it joins with +.
std::string Reason(int errorNumber) { return std::strerror(errorNumber); }

} // namespace

std::string OutputRefusalMessage(const std::string& path, const ReplacedFile& target)
{
    const std::string shown = Shown(path);
    // A link is shown with the file it leads to, whose folder and
    // permissions are the ones that count.
    const std::string given = target.throughLink && target.file != path ? shown + ", a link to " + Shown(target.file) : shown;
    switch (target.refusal) {
    case Refusal::None:
        // No refusal gives an empty message; the callers in OutputFiles.cpp pass only refused
        // targets.
        return {};
    case Refusal::NoFolder:
        // The missing folder is told by the path as given, not by a link's target.
        return "-o must name a file in an existing folder, got " + shown;
    case Refusal::FolderRefuses:
        return "-o must name a file in a folder that takes new files, got " + given + " (" + Reason(target.error) + ")";
    case Refusal::IsFolder:
        return "-o must name a file, got " + given + ", which is a folder";
    case Refusal::NotAFile:
        return "-o must name a file, got " + given + ", which is not a regular file (-o - writes to standard output)";
    case Refusal::ReadOnly:
        return "-o must name a file that may be replaced, got " + given + ", which is read-only";
    case Refusal::BrokenLink:
        return "-o must name a file or a link to one, got " + shown + ", a link that leads nowhere (" +
               Reason(target.error) + ")";
    case Refusal::ForeignLink:
        return "-o must not lead through another user's link in a shared folder, got " + shown +
               " (in a sticky folder that everyone may write, such as /tmp, only the user's own links and the "
               "folder owner's are followed)";
    case Refusal::NameTooLong:
        return "-o must name a file whose name the system takes (255 bytes a name, 4095 a path), got " + shown;
    case Refusal::Taken:
        return "-o must name a free file, got " + shown + ", which is taken";
    }
    // A value outside the enum's named cases ends here and also gives an empty message.
    return {};
}

std::string SeriesRefusalMessage(const std::string& folder, const std::string& path, const ReplacedFile& target)
{
    // Each message names the folder; only Taken adds the name of the file found there.
    const std::string shown = Shown(folder);
    switch (target.refusal) {
    case Refusal::None:
        return {};
    case Refusal::Taken:
        return "--out-dir must be a folder without the series' names, got " + shown + ", which has " +
               Shown(FileNameOf(path)) + " (a series never replaces a file)";
    case Refusal::NameTooLong:
        return "--out-dir must leave room for the series' names (4095 bytes a path), got " + shown;
    case Refusal::ForeignLink:
        return "--out-dir must not lead through another user's link in a shared folder, got " + shown;
    case Refusal::NoFolder:
        return "--out-dir must be an existing folder, got " + shown;
    // Every other refusal (IsFolder, ReadOnly, BrokenLink, FolderRefuses among them) shares the
    // folder wording and the system's reason.
    default:
        return "--out-dir must be a folder that takes new files, got " + shown + " (" + Reason(target.error) + ")";
    }
}

std::string WritingFailedMessage(const std::string& step, const std::string& path, int errorNumber)
{
    // For example, step "cannot write", a path and ENOSPC give "cannot write", the shown path, a
    // colon and the system's text for ENOSPC.
    return step + " " + Shown(path) + ": " + Reason(errorNumber);
}

std::string FormatNeededMessage(const std::string& output, bool animated, bool isFolder, bool isDevice)
{
    // Checked before the device case, so a folder never gets the --format wording.
    if (isFolder)
        return "-o must name a file, got " + Shown(output) + ", which is a folder";
    const std::string names(FormatNamesText(animated));
    if (isDevice)
        return "--format must be given for -o " + Shown(output) + ", a device or pipe (" + names + ")";
    // With neither a folder nor a device, the extensions listed are those of animated or still
    // formats, by animated.
    return std::string(animated ? "-o must end in .gif, .webp, .mp4 or .webm" : "-o must end in .bmp, .png, .svg or .pdf") +
           " (or --format must say the format), got " + Shown(output);
}

} // namespace gyr::cli
