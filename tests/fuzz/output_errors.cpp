// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The errors of gyrandel3-render about its output: whatever the path (a
// newline, control characters, any length), every message of a file that
// cannot be written is one line that names the path as option values are
// shown, and so are the errors of the checks before the work, run on the
// path for real (they only look, never write).

#include "cli/OutputError.h"
#include "cli/OutputFiles.h"
#include "cli/OutputMessages.h"
#include "cli/Options.h"
#include "cli/ShownText.h"
#include "system/ReplacedFile.h"

#include "FuzzCheck.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using gyr::fuzz::Check;

void CheckLine(const std::string& message, const std::string& path, std::string_view input)
{
    const std::string line = gyr::cli::ErrorLine(message);
    Check(!message.empty(), "an error says something", input);
    Check(line.find_first_of("\r\n") == std::string::npos, "the error is one line", input);
    Check(line.find(gyr::cli::Shown(path)) != std::string::npos, "the error names the path as it is shown", input);
    Check(line.size() <= 512, "the error line is short", input);
}

// Runs a check on the real file system; its error, if any, must be a line
// naming the path.
template <typename Step>
void CheckRefusal(const std::string& path, std::string_view input, Step step)
{
    try {
        step();
    } catch (const gyr::cli::OutputError& e) {
        CheckLine(e.what(), path, input);
    }
}

constexpr gyr::Refusal kRefusals[] = {
    gyr::Refusal::NoFolder,   gyr::Refusal::FolderRefuses, gyr::Refusal::IsFolder,    gyr::Refusal::NotAFile,
    gyr::Refusal::ReadOnly,   gyr::Refusal::BrokenLink,    gyr::Refusal::ForeignLink, gyr::Refusal::NameTooLong,
    gyr::Refusal::Taken,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The path, and after a zero byte what a link of that name leads to.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t zero = input.find('\0');
    const std::string path(input.substr(0, zero));
    const std::string target(zero == std::string_view::npos ? path : input.substr(zero + 1));
    const int error = size > 0 ? data[size - 1] % 134 : EACCES; // any of the system's error numbers

    for (const gyr::Refusal refusal : kRefusals) {
        for (const bool throughLink : {false, true}) {
            const gyr::ReplacedFile found{throughLink ? target : path, throughLink, refusal, error};
            CheckLine(gyr::cli::OutputRefusalMessage(path, found), path, input);
            CheckLine(gyr::cli::SeriesRefusalMessage(path, path + "/x", found), path, input);
        }
    }
    for (const char* step : {"cannot write", "cannot replace", "cannot create a file in", "cannot open"})
        CheckLine(gyr::cli::WritingFailedMessage(step, path, error), path, input);
    for (const bool animated : {false, true})
        for (const bool folder : {false, true})
            for (const bool device : {false, true})
                CheckLine(gyr::cli::FormatNeededMessage(path, animated, folder, device), path, input);

    CheckRefusal(path, input, [&] { gyr::cli::CheckOutputFile(path); });
    CheckRefusal(path, input, [&] { gyr::cli::CheckOutputFolder(path, "--out-dir", path); });
    CheckRefusal(path, input, [&] {
        const std::vector<std::string> names = {path + "/S110038020_1000000.bmp"};
        gyr::cli::CheckSeriesNames(path, names);
    });
    CheckLine(gyr::cli::FormatNeededMessage(path, false), path, input);
    return 0;
}
