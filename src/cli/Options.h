// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of gyrandel3-render, read into settings. Reading is a
// function of the arguments and of the settings files they name: settings
// or one error line out; it prints nothing, ends nothing and changes
// nothing, so tests and fuzzers call it directly (it looks at what stands
// under -o only to word the error of an output whose format it cannot
// tell, and reads files only through the SettingsTexts it is given).

#include "cli/Formats.h"
#include "output/Compression.h"
#include "output/PictureSize.h"
#include "plot/PlotDrawing.h"
#include "render/FigureSettings.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gyr::cli {

inline constexpr std::string_view kProgramName = "gyrandel3-render";

// The papers and margins of --plot, in mm.
inline constexpr double kSmallestPaperSide = 20;
inline constexpr double kLargestPaperSide = 10000;
inline constexpr double kLargestMargin = 500;
// The room a paper must keep inside its margins.
inline constexpr double kSmallestPlotRoom = 10;

enum class SeriesKind { None, ColourPosition, PenHole };

// --animate: the pen drawing the figure, or the pictures of a series as
// the frames of a loop.
enum class AnimationKind { None, Draw, PenHole, ColourPosition };

// How the frames of a drawing share its segments out (Pace.h).
enum class Pace {
    Ease,  // a turn of the first arm in the first frame, then ever more, finished on the last
    Even,  // an equal share of the segments in each frame
};

// The order a loop shows its pictures in.
enum class LoopOrder {
    Forward,   // first to last, then the first again
    PingPong,  // first to last and back: no jump where the loop starts again
};

struct AnimationSettings {
    AnimationKind kind = AnimationKind::None;
    std::int32_t frames = 120;                // of a drawing
    std::int32_t fps = 30;                    // frames per second
    std::int32_t holdCentiseconds = 200;      // added to the last frame of a drawing
    std::int32_t holdStartCentiseconds = 0;   // added to the first frame of a drawing
    std::int32_t durationCentiseconds = 0;    // of a loop, shared out evenly over its frames; 0: as fps says
    Pace pace = Pace::Ease;
    LoopOrder order = LoopOrder::Forward;
    bool showGears = false;                   // the gear train over every frame but a drawing's last
    std::uint64_t maxBytes = 0;               // the largest file allowed; 0: any
    bool loop() const { return kind == AnimationKind::PenHole || kind == AnimationKind::ColourPosition; }
};

// The frames per second of the loops unless --fps or --duration says
// otherwise: slow enough to see each picture.
inline constexpr std::int32_t kLoopFps = 4;

// Everything one run does, with every default filled in.
struct RenderOptions {
    FigureSettings figure;              // the cycle count follows the gears
    std::int32_t background = 0;        // 0 black, 1 white
    PictureSize size{800, 600};
    PictureFormat format = PictureFormat::Bmp;
    int bmpDepth = 24;
    Compression compression = Compression::Default;  // of PNG and WebP pictures
    int threads = 0;                    // --threads: at most this many at once; 0: one per processor
    std::int32_t penWidth = 0;          // the figure's pen in pixels; 0: the window's (width / 1200, at least 1)
    std::string output;                 // -o: a file, "-" for standard output, or none
    SeriesKind series = SeriesKind::None;
    std::string outDir = ".";           // where a series goes
    AnimationSettings animation;
    bool plot = false;                  // --plot: a drawing for pen plotters instead of a picture
    PlotSettings plotSettings;          // its paper, pens and legend
    bool printName = false;             // --name: print the picture's name, draw nothing
    bool info = false;                  // --info: print what the drawing did, as JSON
    bool quiet = false;
    bool listSamples = false;           // --list-samples: print the samples, draw nothing
    std::string batch;                  // --batch: the file of jobs, "-" for standard input
    std::int32_t jobs = 0;              // --jobs: jobs at once; 0: one per processor
    bool help = false;
    bool version = false;

    bool toStandardOutput() const { return output == "-"; }
    bool animated() const { return animation.kind != AnimationKind::None; }
};

struct ParseResult {
    RenderOptions options;
    std::string error;  // the message of the error line; empty when the line was good
    bool ok() const { return error.empty(); }
};

// The text of a settings file or of the settings a picture holds, or why
// there is none (one line, without the option and path, which the caller
// adds).
struct SettingsText {
    std::string text;
    std::string error;
};

// Where --settings FILE and --from PICTURE read: the file system
// (SettingsSources.h) unless a test or fuzzer says otherwise.
struct SettingsTexts {
    std::function<SettingsText(const std::string& path)> file;
    std::function<SettingsText(const std::string& path)> picture;
};
SettingsTexts FileSystemSettings();

// Reads the arguments after the program's name, the way GNU programs read
// theirs. Options may come in any order and the last of a repeated option
// counts; --sample loads its row first and every other option given
// overrides it; --settings and --from give every setting their file holds
// at their place on the line, so options after them override them. Values
// follow as the next argument, after "=" (--g1=96) or, for short options,
// attached (-ofile); "--" ends the options. --help and --version win over
// everything else on the line.
ParseResult ParseArguments(std::span<const std::string_view> args, const SettingsTexts& texts);
ParseResult ParseArguments(const std::vector<std::string>& args, const SettingsTexts& texts);
ParseResult ParseArguments(const std::vector<std::string>& args);

// The line a failure prints: "gyrandel3-render: " and the message.
std::string ErrorLine(std::string_view message);

// --help: the options in groups, with examples.
std::string HelpText();
std::string VersionText();

} // namespace gyr::cli
