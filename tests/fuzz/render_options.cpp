// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of gyrandel3-render: whatever the arguments (and the
// settings files they name), reading them gives settings inside every
// range the program allows, or one short error line, and the same
// arguments always give the same answer. The check of
// the output that follows, before any drawing, refuses in one line too.

#include "cli/Options.h"
#include "cli/OutputError.h"
#include "cli/OutputFiles.h"
#include "cli/PictureSizeText.h"
#include "output/WebpAnimation.h"
#include "render/CycleCount.h"

#include "FuzzCheck.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using gyr::fuzz::Check;

bool Within(std::int32_t value, std::int32_t low, std::int32_t high)
{
    return value >= low && value <= high;
}

void CheckSettings(const gyr::cli::RenderOptions& o, std::string_view input)
{
    const gyr::FigureSettings& f = o.figure;
    Check(Within(f.g1, 10, 144) && Within(f.g2, 10, 144) && Within(f.g3, 10, 144), "gears 10..144", input);
    Check(f.cycleCount == gyr::CycleCountOf(f.g1, f.g2, f.g3), "the cycle count follows the gears", input);
    Check(f.holeMax == 10 || f.holeMax == 20 || f.holeMax == 30, "hole max 10, 20 or 30", input);
    Check(Within(f.hole, 0, f.holeMax), "pen hole 0..hole max", input);
    Check(Within(f.colourPosition, 0, 19), "colour position 0..19", input);
    Check(std::find(gyr::kColourAngles.begin(), gyr::kColourAngles.end(), f.colourAngle) != gyr::kColourAngles.end(),
          "a colour angle of the list", input);
    Check(Within(f.slow, 1, 100), "slow factor 1..100", input);
    Check(Within(f.g2Placement, 0, 1) && Within(f.g3Placement, 0, 1) && Within(f.g3Rotation, 0, 1),
          "placements and rotation 0 or 1", input);
    Check(Within(o.background, 0, 1), "background 0 or 1", input);
    Check(o.bmpDepth == 16 || o.bmpDepth == 24 || o.bmpDepth == 32, "BMP depth 16, 24 or 32", input);
    Check(Within(o.size.width, 1, gyr::cli::kLargestSide) && Within(o.size.height, 1, gyr::cli::kLargestSide),
          "picture sides 1..32767", input);
    Check(std::int64_t{o.size.width} * o.size.height <= gyr::cli::kLargestPixels, "picture area within the limit",
          input);
    const gyr::cli::AnimationSettings& a = o.animation;
    Check(Within(a.frames, 1, 10000) && Within(a.fps, 1, 50) && Within(a.holdCentiseconds, 0, 6000),
          "frames 1..10000, fps 1..50, hold 0..60 s", input);
    Check(gyr::cli::InfoOf(o.format).animated == o.animated(), "animations, and only they, are gif, webp, mp4 or webm", input);
    Check(!o.animated() || o.series == gyr::cli::SeriesKind::None, "no animation with a series", input);
    Check(o.format != gyr::cli::PictureFormat::Webp ||
              (o.size.width <= gyr::kLargestWebpSide && o.size.height <= gyr::kLargestWebpSide),
          "a WebP within its largest side", input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The arguments are the input's pieces between zero bytes.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    std::size_t start = 0;
    while (start <= input.size()) {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        args.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }

    // Settings files come from here, never from the disk: a path is its
    // own file's text, so the command line reaches the settings reader too.
    const auto pathAsText = [](const std::string& path) { return gyr::cli::SettingsText{path, {}}; };
    const gyr::cli::SettingsTexts texts{pathAsText, pathAsText};
    const gyr::cli::ParseResult first = gyr::cli::ParseArguments(args, texts);
    const gyr::cli::ParseResult again = gyr::cli::ParseArguments(args, texts);
    Check(first.error == again.error, "the same arguments give the same error", input);

    if (!first.ok()) {
        const std::string line = gyr::cli::ErrorLine(first.error);
        Check(line.rfind("gyrandel3-render: ", 0) == 0, "the error line names the program", input);
        Check(line.find_first_of("\r\n") == std::string::npos, "the error is one line", input);
        Check(line.size() <= 512, "the error line is short", input);
        return 0;
    }
    Check(first.options.output == again.options.output && first.options.figure.g1 == again.options.figure.g1 &&
              first.options.size.width == again.options.size.width,
          "the same arguments give the same settings", input);
    if (!first.options.help && !first.options.version)
        CheckSettings(first.options, input);
    const std::string& output = first.options.output;
    if (!output.empty() && !first.options.toStandardOutput()) {
        try {
            gyr::cli::CheckOutputFile(output); // looks, never writes
        } catch (const gyr::cli::OutputError& e) {
            const std::string line = gyr::cli::ErrorLine(e.what());
            Check(line.find_first_of("\r\n") == std::string::npos, "an output error is one line", input);
            Check(line.size() <= 512, "an output error line is short", input);
        }
    }
    return 0;
}
