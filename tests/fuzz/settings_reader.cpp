// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings reader of --settings and --from: whatever the bytes, read
// as a settings file or as a picture that may hold settings, the answer
// is settings inside every range the program allows, or one short error
// line; the same bytes always give the same answer.

#include "cli/GivenOptions.h"
#include "cli/PictureSettingsReader.h"
#include "cli/ResolveOptions.h"
#include "cli/SettingsJson.h"

#include "FuzzCheck.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using gyr::fuzz::Check;

void CheckLine(const std::string& error, std::string_view input)
{
    Check(error.find_first_of("\r\n") == std::string::npos, "an error is one line", input);
    Check(error.size() <= 400, "an error line is short", input);
}

// The text read as a settings file: refused in one line, or settings the
// options allow (the picture's rules then checked as for any command line).
void ReadAsSettings(std::string_view text, std::string_view input)
{
    gyr::cli::Given given;
    const std::string error = gyr::cli::ApplySettingsJson(text, given);
    gyr::cli::Given again;
    Check(gyr::cli::ApplySettingsJson(text, again) == error, "the same text gives the same answer", input);
    if (!error.empty()) {
        CheckLine(error, input);
        return;
    }
    given.output = "a.png";
    const gyr::cli::ParseResult resolved = gyr::cli::Resolve(given);
    if (!resolved.ok()) {
        CheckLine(resolved.error, input);
        return;
    }
    const gyr::FigureSettings& f = resolved.options.figure;
    Check(f.g1 >= 10 && f.g1 <= 144 && f.g2 >= 10 && f.g2 <= 144 && f.g3 >= 10 && f.g3 <= 144, "gears 10..144",
          input);
    Check(f.hole >= 0 && f.hole <= f.holeMax, "pen hole 0..hole max", input);
    Check(f.slow >= 1 && f.slow <= 100, "slow factor 1..100", input);
    Check(resolved.options.size.width >= 1 && resolved.options.size.height >= 1, "a picture of pixels", input);
    // What was read is written back the same way, and read again alike.
    const std::string written = gyr::cli::SettingsJson(resolved.options, f);
    gyr::cli::Given reread;
    Check(gyr::cli::ApplySettingsJson(written, reread).empty(), "settings written are read back", input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ReadAsSettings(input, input);

    // The bytes as a picture (a PDF aside: qpdf reads those).
    if (input.starts_with("%PDF"))
        return 0;
    const gyr::cli::PictureInMemory picture(input);
    const gyr::cli::SettingsText held = gyr::cli::SettingsHeldIn(picture);
    Check(held.error.empty() != held.text.empty() || held.error.empty(), "settings or a reason", input);
    if (!held.error.empty()) {
        CheckLine(held.error, input);
        return 0;
    }
    Check(held.text.size() <= 65536, "the settings a picture holds are at most 64 KiB", input);
    ReadAsSettings(held.text, input);
    return 0;
}
