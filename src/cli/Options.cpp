// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Options.h"

#include "cli/GivenOptions.h"
#include "cli/PictureSizeText.h"
#include "cli/ResolveOptions.h"
#include "cli/SettingText.h"
#include "cli/ShownText.h"
#include "samples/SampleTable.h"

#include <algorithm>
#include <optional>

#ifndef GYR_PROJECT_VERSION
#error "GYR_PROJECT_VERSION must be defined by the build"
#endif

namespace gyr::cli {
namespace {

using Member = std::optional<std::int32_t> Given::*;

template <Member M, std::int32_t Lo, std::int32_t Hi>
bool ReadRange(Given& g, std::string_view v)
{
    const auto n = DecimalInt(v);
    if (!n || *n < Lo || *n > Hi)
        return false;
    g.*M = *n;
    return true;
}

template <Member M, std::int32_t... Allowed>
bool ReadOneOf(Given& g, std::string_view v)
{
    const auto n = DecimalInt(v);
    if (!n || ((*n != Allowed) && ...))
        return false;
    g.*M = *n;
    return true;
}

// A word that stands for an item index: the first word is item 0.
template <Member M>
bool ReadWord(Given& g, std::string_view v, std::string_view item0, std::string_view item1)
{
    if (v != item0 && v != item1)
        return false;
    g.*M = v == item0 ? 0 : 1;
    return true;
}

// One of two words, each standing for a value.
template <class T>
bool ReadEither(std::optional<T>& into, std::string_view v, std::string_view word0, T value0, std::string_view word1,
                T value1)
{
    if (v != word0 && v != word1)
        return false;
    into = v == word0 ? value0 : value1;
    return true;
}

bool ReadText(std::optional<std::string>& into, std::string_view v)
{
    if (v.empty())
        return false;
    into = std::string(v);
    return true;
}

bool ReadNothing(Given&, std::string_view) { return true; }

// Seconds to the hundredth: "2", "0.5", ".5", "1.25"; kept in hundredths,
// from least to most.
std::optional<std::int32_t> SecondsText(std::string_view v, std::int32_t least, std::int32_t most)
{
    const std::size_t dot = v.find('.');
    const std::string_view whole = v.substr(0, dot);
    const std::string_view part = dot == std::string_view::npos ? std::string_view() : v.substr(dot + 1);
    const auto digits = [](std::string_view t) {
        return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if ((whole.empty() && part.empty()) || whole.size() > 3 || !digits(whole) || part.size() > 2 || !digits(part) ||
        (dot != std::string_view::npos && part.empty()))
        return std::nullopt;
    std::int32_t hundredths = 0;
    for (const char c : whole)
        hundredths = hundredths * 10 + (c - '0');
    hundredths *= 100;
    if (!part.empty())
        hundredths += (part[0] - '0') * 10 + (part.size() > 1 ? part[1] - '0' : 0);
    if (hundredths < least || hundredths > most)
        return std::nullopt;
    return hundredths;
}

template <Member M, std::int32_t Least, std::int32_t Most>
bool ReadSeconds(Given& g, std::string_view v)
{
    g.*M = SecondsText(v, Least, Most);
    return (g.*M).has_value();
}

// Bytes, or KiB, MiB or GiB with K, M or G after the number: "800K", "8M".
bool ReadByteCount(Given& g, std::string_view v)
{
    std::uint64_t unit = 1;
    if (!v.empty() && (v.back() == 'K' || v.back() == 'M' || v.back() == 'G')) {
        unit = std::uint64_t{1} << (v.back() == 'K' ? 10 : v.back() == 'M' ? 20 : 30);
        v.remove_suffix(1);
    }
    const auto n = DecimalInt(v);
    if (!n || *n < 1)
        return false;
    g.maxBytes = static_cast<std::uint64_t>(*n) * unit;
    return true;
}

bool ReadCompression(Given& g, std::string_view v)
{
    if (v == "fast")
        g.compression = Compression::Fast;
    else if (v == "default")
        g.compression = Compression::Default;
    else if (v == "best")
        g.compression = Compression::Best;
    else
        return false;
    return true;
}

// Millimetres to the hundredth: "10", "12.5", "215.9".
std::optional<double> Millimetres(std::string_view v)
{
    const std::size_t dot = v.find('.');
    const std::string_view whole = v.substr(0, dot);
    const std::string_view part = dot == std::string_view::npos ? std::string_view() : v.substr(dot + 1);
    const auto digits = [](std::string_view t) {
        return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole.empty() || whole.size() > 5 || !digits(whole) || part.size() > 2 || !digits(part) ||
        (dot != std::string_view::npos && part.empty()))
        return std::nullopt;
    long hundredths = 0;
    for (const char c : whole)
        hundredths = hundredths * 10 + (c - '0');
    hundredths *= 100;
    if (!part.empty())
        hundredths += (part[0] - '0') * 10 + (part.size() > 1 ? part[1] - '0' : 0);
    return static_cast<double>(hundredths) / 100;
}

// A paper by name, landscape (A5, A4, A3, letter), or as WxHmm.
bool ReadPaper(Given& g, std::string_view v)
{
    constexpr struct {
        std::string_view name;
        double width, height;
    } kPapers[] = {{"A5", 210, 148}, {"A4", 297, 210}, {"A3", 420, 297}, {"letter", 279.4, 215.9}};
    for (const auto& paper : kPapers)
        if (v == paper.name) {
            g.paper = {paper.width, paper.height};
            return true;
        }
    if (!v.ends_with("mm"))
        return false;
    const std::string_view sides = v.substr(0, v.size() - 2);
    const std::size_t x = sides.find('x');
    if (x == std::string_view::npos)
        return false;
    const auto width = Millimetres(sides.substr(0, x)), height = Millimetres(sides.substr(x + 1));
    if (!width || !height || *width < kSmallestPaperSide || *height < kSmallestPaperSide || *width > kLargestPaperSide ||
        *height > kLargestPaperSide)
        return false;
    g.paper = {*width, *height};
    return true;
}

bool ReadMargin(Given& g, std::string_view v)
{
    const auto margin = Millimetres(v);
    if (!margin || *margin > kLargestMargin)
        return false;
    g.margin = *margin;
    return true;
}

bool ReadAnimation(Given& g, std::string_view v)
{
    if (v == "draw")
        g.animate = AnimationKind::Draw;
    else if (v == "hole")
        g.animate = AnimationKind::PenHole;
    else if (v == "colour")
        g.animate = AnimationKind::ColourPosition;
    else
        return false;
    return true;
}

struct OptionSpec {
    std::string_view name;       // the long form
    std::string_view shortName;  // or empty
    std::string_view value;      // what follows it in the help; empty for a switch
    std::string_view allowed;    // what the value may be
    std::string_view fallback;   // the default, for the help
    std::string_view help;
    bool (*read)(Given&, std::string_view);  // null for a setting's option
    // The setting the option gives, read by its rule in kSettingFields.
    std::int32_t FigureSettings::*setting = nullptr;
};

// Every option, in the order the help lists them.
constexpr OptionSpec kOptions[] = {
    {"--g1", "", "N", "10..144", "110", "teeth of the fixed gear G1", nullptr, &FigureSettings::g1},
    {"--g2", "", "N", "10..144", "38", "teeth of gear G2, which rolls on G1", nullptr, &FigureSettings::g2},
    {"--g3", "", "N", "10..144", "20", "teeth of gear G3, which rolls on G2", nullptr, &FigureSettings::g3},
    {"--g2-placement", "", "in|out", "in or out", "in", "G2 rolls inside or outside G1", nullptr,
     &FigureSettings::g2Placement},
    {"--g3-placement", "", "in|out", "in or out", "in", "G3 rolls inside or outside G2", nullptr,
     &FigureSettings::g3Placement},
    {"--g3-rotation", "", "clock|anticlock", "clock or anticlock", "anticlock", "the way G3 turns about its centre",
     nullptr, &FigureSettings::g3Rotation},
    {"--hole", "", "N", "0..hole max", "10",
     "pen hole: the pen's distance from G3's centre, in hole-max parts of G3's radius", nullptr,
     &FigureSettings::hole},
    {"--hole-max", "", "10|20|30", "10, 20 or 30", "10; 20 for --series hole and --animate hole",
     "the divisor of the pen hole; a hole series draws holes 0..hole max", nullptr, &FigureSettings::holeMax},
    {"--colour-position", "", "N", "0..19", "0", "shift of the colour bands along the colour wheel", nullptr,
     &FigureSettings::colourPosition},
    {"--colour-angle", "", "N", "1, 2, 3, 6, 9 or 18", "1", "degrees of the first arm per colour band", nullptr,
     &FigureSettings::colourAngle},
    {"--slow", "", "N", "1..100", "1",
     "steps per degree of the first arm; 1 draws what the window's Save draws, more draws smoother curves", nullptr,
     &FigureSettings::slow},
    {"--background", "", "black|white", "black or white", "black; white for a series and for --animate hole and colour",
     "the picture's background",
     [](Given& g, std::string_view v) { return ReadWord<&Given::background>(g, v, "black", "white"); }},
    {"--size", "", "WxH", "WIDTHxHEIGHT with sides 1..32767 and at most 268435456 pixels",
     "800x600; 640x480 for a series and for --animate hole and colour",
     "picture size in pixels; the window saves 640x480, 800x600, 1024x768 and 1280x960",
     [](Given& g, std::string_view v) {
         g.size = ParsePictureSize(v);
         return g.size.has_value();
     }},
    {"--sample", "", "N", "0..30", "none", "start from built-in sample N; every other option given overrides it",
     ReadRange<&Given::sample, 0, kSampleCount - 1>},
    {"--output", "-o", "FILE", "a file name, or - for standard output", "none",
     "the picture to write; an existing file is replaced once the new one is complete",
     [](Given& g, std::string_view v) { return ReadText(g.output, v); }},
    {"--format", "", "FORMAT", "bmp, png, svg, pdf, gif, webp, mp4, webm or hpgl",
     "from the extension of -o; bmp for a series",
     "the picture format; gif, webp, mp4 and webm are animations (--animate), hpgl a plotter drawing (--plot)",
     [](Given& g, std::string_view v) {
         g.format = FormatNamed(v);
         return g.format.has_value();
     }},
    {"--bmp-depth", "", "16|24|32", "16, 24 or 32", "24", "bits per pixel of a BMP picture",
     ReadOneOf<&Given::bmpDepth, 16, 24, 32>},
    {"--compression", "", "fast|default|best", "fast, default or best", "default",
     "how hard PNG and WebP pictures are compressed: fast takes the least time for a somewhat larger file, "
     "best makes the smallest file in several times the time; every pixel stays the same",
     ReadCompression},
    {"--pen-width", "", "N", "1..64", "the window's: the picture's width / 1200, at least 1",
     "the figure's pen in pixels; wider lines keep their colours in video", ReadRange<&Given::penWidth, 1, 64>},
    {"--animate", "", "draw|hole|colour", "draw, hole or colour", "none",
     "write an animation (-o FILE.gif, FILE.webp, FILE.mp4 or FILE.webm) instead of a still picture: the pen "
     "drawing the figure, its last frame the finished picture; one frame per pen hole 0..hole max; or one per "
     "colour position 0..19, the bands turning round the figure. GIF and WebP loop forever",
     ReadAnimation},
    {"--frames", "", "N", "1..10000", "120",
     "frames of --animate draw; frames that would show nothing new lengthen the frame before",
     ReadRange<&Given::frames, 1, 10000>},
    {"--duration", "", "SECONDS", "0.01..600, to the hundredth", "frames / fps",
     "how long the drawing lasts, in place of --frames (frames = SECONDS x fps), or how long a hole or "
     "colour loop lasts, in place of --fps",
     ReadSeconds<&Given::durationCs, 1, 600 * 100>},
    {"--pace", "", "ease|even", "ease or even", "ease",
     "how --animate draw shares the figure out over its frames: ease draws one turn of the first arm in "
     "the first frame and ever more after, so dense figures show their first cycles being drawn; even "
     "draws an equal share of the segments in each frame",
     [](Given& g, std::string_view v) { return ReadEither(g.pace, v, "ease", Pace::Ease, "even", Pace::Even); }},
    {"--fps", "", "N", "1..50", "30; 4 for --animate hole and colour",
     "frames per second of an animation; a GIF keeps delays in hundredths of a second, spread so that "
     "no frame ends more than half a hundredth early or late (browsers slow down GIF frames shorter than "
     "two hundredths)",
     ReadRange<&Given::fps, 1, 50>},
    {"--hold", "", "SECONDS", "0..60, to the hundredth", "2",
     "how much longer the last frame of --animate draw shows before the drawing starts again",
     ReadSeconds<&Given::holdCs, 0, 60 * 100>},
    {"--hold-start", "", "SECONDS", "0..60, to the hundredth", "0",
     "how much longer the first frame of --animate draw shows", ReadSeconds<&Given::holdStartCs, 0, 60 * 100>},
    {"--loop", "", "forward|pingpong", "forward or pingpong", "pingpong for --animate hole, forward for colour",
     "the order of a hole or colour loop: first to last, or first to last and back",
     [](Given& g, std::string_view v) {
         return ReadEither(g.order, v, "forward", LoopOrder::Forward, "pingpong", LoopOrder::PingPong);
     }},
    {"--show-gears", "", "", "", "",
     "draw the three gears, their centres, the arm to the pen hole and the pen over every frame of an "
     "animation but a drawing's last, where the mechanism stands at that frame's last point",
     [](Given& g, std::string_view) { return g.showGears = true; }},
    {"--max-size", "", "BYTES", "a number of bytes, with K, M or G for KiB, MiB or GiB", "none",
     "the largest animation file to write: a larger one is not written and the run ends with status 2; "
     "without it, a note on standard error tells of animations over 5 MiB",
     ReadByteCount},
    {"--plot", "", "", "", "",
     "make a drawing for a pen plotter instead of a picture: the traced curve point for point, scaled to fit the "
     "paper and centred, one pen per colour with its strokes joined and ordered to keep the pen's travel short; "
     "SVG in millimetres with an Inkscape layer per pen (-o FILE.svg), or HPGL (-o FILE.hpgl or FILE.plt)",
     [](Given& g, std::string_view) { return g.plot = true; }},
    {"--paper", "", "SIZE", "A5, A4, A3, letter or WxHmm (sides 20..10000)", "A4",
     "the paper of --plot; the named sizes lie landscape", ReadPaper},
    {"--margin", "", "MM", "0..500, to the hundredth", "10", "room left blank on every side of the paper of --plot",
     ReadMargin},
    {"--plot-legend", "", "", "", "", "draw the legend's text beside the figure of --plot (as text in SVG, as the "
     "plotter's own lettering in HPGL)",
     [](Given& g, std::string_view) { return g.plotLegend = true; }},
    {"--single-pen", "", "", "", "", "draw every colour of --plot with one pen, in the order traced",
     [](Given& g, std::string_view) { return g.singlePen = true; }},
    {"--series", "", "colour|hole", "colour or hole", "none",
     "write the window's series instead of one picture: the 20 colour positions, or every pen hole "
     "0..hole max, under the window's numbered names; an existing file is never replaced",
     [](Given& g, std::string_view v) {
         return ReadEither(g.series, v, "colour", SeriesKind::ColourPosition, "hole", SeriesKind::PenHole);
     }},
    {"--out-dir", "", "DIR", "a folder", ".", "the folder a series is written into",
     [](Given& g, std::string_view v) { return ReadText(g.outDir, v); }},
    {"--name", "", "", "", "", "print the file name the window gives the picture (the series' names with "
     "--series) and draw nothing",
     [](Given& g, std::string_view) { return g.printName = true; }},
    {"--info", "", "", "", "",
     "print the settings, cycle count, points, exact fallbacks, bounding box and time taken as JSON; "
     "without -o or --series the figure is traced but no picture is written",
     [](Given& g, std::string_view) { return g.info = true; }},
    {"--threads", "", "N", "1..1024", "one per processor",
     "how many threads may draw and compress at once; 1 does all the work on one", ReadRange<&Given::threads, 1, 1024>},
    {"--quiet", "-q", "", "", "", "show no progress on standard error (shown only on a terminal)",
     [](Given& g, std::string_view) { return g.quiet = true; }},
    {"--help", "-h", "", "", "", "show this help", ReadNothing},
    {"--version", "", "", "", "", "show the version", ReadNothing},
};

// "--" and the key with "-" for "_": "hole_max" is "--hole-max".
constexpr bool IsOptionOf(std::string_view option, std::string_view key)
{
    if (option.size() != key.size() + 2 || !option.starts_with("--"))
        return false;
    for (std::size_t i = 0; i < key.size(); ++i)
        if (option[i + 2] != (key[i] == '_' ? '-' : key[i]))
            return false;
    return true;
}

// Every setting but the cycle count has one option, named after its key.
consteval bool EverySettingHasItsOption()
{
    for (const SettingField& field : kSettingFields) {
        int options = 0;
        for (const OptionSpec& spec : kOptions)
            if (spec.setting == field.member)
                options += IsOptionOf(spec.name, field.key) ? 1 : 100;
        if (options != (field.kind == SettingKind::FollowsGears ? 0 : 1))
            return false;
    }
    return true;
}
static_assert(EverySettingHasItsOption(), "each setting of kSettingFields has one option named after its key");

// Reads the option's value into what was given.
bool ReadValue(const OptionSpec& spec, Given& given, std::string_view value)
{
    if (!spec.setting)
        return spec.read(given, value);
    const std::size_t index = SettingIndex(spec.setting);
    const std::optional<std::int32_t> setting = SettingValueOf(kSettingFields[index], value);
    if (setting)
        given.settings[index] = setting;
    return setting.has_value();
}

const OptionSpec* FindOption(std::string_view name)
{
    for (const OptionSpec& spec : kOptions)
        if (name == spec.name || (!spec.shortName.empty() && name == spec.shortName))
            return &spec;
    return nullptr;
}

} // namespace

ParseResult ParseArguments(std::span<const std::string_view> args)
{
    ParseResult result;
    for (const std::string_view arg : args) {
        if (arg == "--help" || arg == "-h")
            result.options.help = true;
        else if (arg == "--version")
            result.options.version = true;
    }
    if (result.options.help || result.options.version)
        return result;

    Given given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (arg.starts_with("--")) {
            if (const std::size_t eq = arg.find('='); eq != std::string_view::npos) {
                name = arg.substr(0, eq);
                inlineValue = arg.substr(eq + 1);
            }
        } else if (!arg.starts_with("-") || arg == "-") {
            result.error = "unexpected argument " + Shown(arg) + " (options start with --; see --help)";
            return result;
        }
        const OptionSpec* spec = FindOption(name);
        if (!spec) {
            result.error = "unknown option " + Shown(name) + " (see --help)";
            return result;
        }
        std::string_view value;
        if (spec->value.empty()) {
            if (inlineValue) {
                result.error = std::string(name) + " takes no value, got " + Shown(arg);
                return result;
            }
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            result.error = MustBe(name, spec->allowed, "");
            return result;
        }
        if (!ReadValue(*spec, given, value)) {
            result.error = MustBe(name, spec->allowed, value);
            return result;
        }
    }
    return Resolve(given);
}

ParseResult ParseArguments(const std::vector<std::string>& args)
{
    const std::vector<std::string_view> views(args.begin(), args.end());
    return ParseArguments(std::span<const std::string_view>(views));
}

std::string ErrorLine(std::string_view message) { return std::string(kProgramName) + ": " + std::string(message); }

namespace {

// Words of text laid into lines no wider than the screen, each line after
// the first starting at the indent.
void AppendWrapped(std::string& out, std::string_view text, std::size_t firstColumn, std::size_t indent)
{
    constexpr std::size_t kWidth = 79;
    std::size_t column = firstColumn;
    bool lineStart = true;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
        if (!lineStart && column + 1 + word.size() > kWidth) {
            out += '\n';
            out.append(indent, ' ');
            column = indent;
            lineStart = true;
        }
        if (!lineStart) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineStart = false;
    }
    out += '\n';
}

} // namespace

std::string HelpText()
{
    std::string text = "Usage: gyrandel3-render [OPTIONS] -o FILE\n"
                       "       gyrandel3-render [OPTIONS] --series colour|hole [--out-dir DIR]\n"
                       "       gyrandel3-render [OPTIONS] --animate draw|hole|colour -o FILE\n"
                       "       gyrandel3-render [OPTIONS] --plot [--paper SIZE] -o FILE.svg|FILE.hpgl\n"
                       "Draws a three-gear figure with its legend exactly as the window's Save draws it\n"
                       "and writes it as BMP, PNG, SVG or PDF (chosen by the extension of FILE or by\n"
                       "--format), as an animated GIF or WebP or an MP4 or WebM video (--animate),\n"
                       "or as a drawing for pen plotters in SVG or HPGL (--plot).\n\nOptions:\n";
    constexpr std::size_t kColumn = 30;
    for (const OptionSpec& spec : kOptions) {
        std::string left = "  ";
        left += spec.shortName.empty() ? std::string("    ") : std::string(spec.shortName) + ", ";
        left += spec.name;
        if (!spec.value.empty()) {
            left += ' ';
            left += spec.value;
        }
        if (left.size() + 1 > kColumn) {
            left += '\n';
            left.append(kColumn, ' ');
        } else {
            left.resize(kColumn, ' ');
        }
        std::string right(spec.help);
        if (!spec.value.empty()) {
            right += " (";
            right += spec.allowed;
            right += "; default ";
            right += spec.fallback;
            right += ')';
        }
        text += left;
        AppendWrapped(text, right, kColumn, kColumn);
    }
    text += "\nExit status: 0 done, 1 the figure failed (the message is the window's),\n"
            "2 bad input or the picture could not be written (nothing is left half written).\n"
            "\nExamples:\n"
            "  gyrandel3-render --sample 15 -o sample15.png\n"
            "  gyrandel3-render --g1 17 --g2 143 --g3 144 --size 16384x12288 -o poster.png\n"
            "  gyrandel3-render --sample 3 --background white -o figure.svg\n"
            "  gyrandel3-render --series colour --format png --out-dir series/\n"
            "  gyrandel3-render --sample 15 --animate draw --size 640x480 -o sample15.gif\n"
            "  gyrandel3-render --animate colour -o colours.webp\n"
            "  gyrandel3-render --sample 12 --animate draw --show-gears -o gears.mp4\n"
            "  gyrandel3-render --sample 15 --plot --paper A3 -o sample15.hpgl\n";
    return text;
}

std::string VersionText() { return std::string(kProgramName) + " " GYR_PROJECT_VERSION "\n"; }

} // namespace gyr::cli
