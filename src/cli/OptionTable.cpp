// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/OptionTable.h"

#include "cli/PictureSizeText.h"
#include "cli/SettingText.h"
#include "samples/SampleTable.h"

#include <algorithm>

namespace gyr::cli {

namespace {

using Member = std::optional<std::int32_t> Given::*;

// Template arguments fix the member and the inclusive bounds, so each row's reader is a function
// of its own with no captured state. A value outside Lo..Hi, or one DecimalInt refuses, leaves the
// member as it was; ReadRange<&Given::sample, 0, kSampleCount - 1> takes 0 up to the last sample's
// index.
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
    // A fold over the allowed values: the value is refused when it differs from every one of them,
    // so for --bmp-depth 24 passes and 20 is refused.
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
    // For --background "black" is 0 and "white" is 1; any other word, "Black" too, is refused.
    g.*M = v == item0 ? 0 : 1;
    return true;
}

bool ReadText(std::optional<std::string>& into, std::string_view v)
{
    // Empty text is refused; anything else is kept as given.
    if (v.empty())
        return false;
    into = std::string(v);
    return true;
}

// --help and --version read through it: they take no value and set nothing in Given.
bool ReadNothing(Given&, std::string_view) { return true; }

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

// A decimal to the hundredth ("12", "12.5", "0.25"), in hundredths, with
// at most wholeDigits digits before the point; ".5" only when bareFraction.
std::optional<std::int64_t> Hundredths(std::string_view v, std::size_t wholeDigits, bool bareFraction)
{
    // Splits at the first dot; the whole part must be digits, at most wholeDigits of them, and the
    // fraction one or two digits when a dot is given. "12.5" gives 12 × 100 + 5 × 10 = 1250,
    // "0.25" gives 25, ".5" gives 50 when allowed. Refused: "", ".", "1.", "1.234", "-1", "+1",
    // "1e2", and a second dot, which leaves a non-digit in the fraction.
    const std::size_t dot = v.find('.');
    const std::string_view whole = v.substr(0, dot);
    const std::string_view part = dot == std::string_view::npos ? std::string_view() : v.substr(dot + 1);
    const auto digits = [](std::string_view t) {
        return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if ((whole.empty() && (!bareFraction || part.empty())) || whole.size() > wholeDigits || !digits(whole) ||
        part.size() > 2 || !digits(part) || (dot != std::string_view::npos && part.empty()))
        return std::nullopt;
    std::int64_t hundredths = 0;
    for (const char c : whole)
        hundredths = hundredths * 10 + (c - '0');
    hundredths *= 100;
    if (!part.empty())
        hundredths += (part[0] - '0') * 10 + (part.size() > 1 ? part[1] - '0' : 0);
    return hundredths;
}

// Seconds to the hundredth: "2", "0.5", ".5", "1.25"; kept in hundredths,
// from least to most.
std::optional<std::int32_t> SecondsText(std::string_view v, std::int32_t least, std::int32_t most)
{
    // At most three whole digits, so up to 999.99 seconds before the range applies; least and most
    // are in hundredths, as 1..60000 for 0.01..600 seconds.
    const std::optional<std::int64_t> hundredths = Hundredths(v, 3, true);
    if (!hundredths || *hundredths < least || *hundredths > most)
        return std::nullopt;
    return static_cast<std::int32_t>(*hundredths);
}

template <Member M, std::int32_t Least, std::int32_t Most>
bool ReadSeconds(Given& g, std::string_view v)
{
    // The optional is assigned either way, so unlike ReadRange a refused value also empties the
    // member.
    g.*M = SecondsText(v, Least, Most);
    return (g.*M).has_value();
}

// Bytes, or KiB, MiB or GiB with K, M or G after the number: "800K", "8M".
bool ReadByteCount(Given& g, std::string_view v)
{
    std::uint64_t unit = 1;
    // Only upper-case K, M and G are units, taken off before the number is read: "8M" is 8 × 2^20
    // = 8388608 bytes and "800K" is 819200. A lower-case letter stays on the number for DecimalInt
    // to judge, and zero is refused.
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
    // Exact words only; any other leaves compression as it was.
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
    // Up to five whole digits and two decimals, with a digit before any point: "215.9" is 21590
    // hundredths, 215.9 mm, and ".5" is refused. No sign is read, so no value is negative.
    const std::optional<std::int64_t> hundredths = Hundredths(v, 5, false);
    if (!hundredths)
        return std::nullopt;
    return static_cast<double>(*hundredths) / 100;
}

// A paper by name, landscape (A5, A4, A3, letter), or as WxHmm.
bool ReadPaper(Given& g, std::string_view v)
{
    // Named sizes are matched exactly, case included, and stored width first, lying landscape.
    // Otherwise the text must end in "mm" and split at its first 'x': "300x200mm" gives 300 by
    // 200, each side checked against kSmallestPaperSide..kLargestPaperSide, while "300x200"
    // without mm is refused.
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
    // Millimetres never gives a negative, so only the upper bound is checked.
    if (!margin || *margin > kLargestMargin)
        return false;
    g.margin = *margin;
    return true;
}

bool ReadAnimation(Given& g, std::string_view v)
{
    // "hole" and "colour" stand for PenHole and ColourPosition, and "none" is a value of its own.
    if (v == "draw")
        g.animate = AnimationKind::Draw;
    else if (v == "hole")
        g.animate = AnimationKind::PenHole;
    else if (v == "colour")
        g.animate = AnimationKind::ColourPosition;
    else if (v == "none")
        g.animate = AnimationKind::None;
    else
        return false;
    return true;
}

using G = OptionGroup;
using C = ValueCompletion;

// Every option, in the order the help lists them.
constexpr OptionRow kOptions[] = {
    {"--sample", "", "N", "0..30", "none", "start from built-in sample N; every other option given overrides it",
     G::Figure, ReadRange<&Given::sample, 0, kSampleCount - 1>},
    {"--settings", "", "FILE", "a settings file (JSON, as --info writes it), or - for standard input", "",
     "take every setting the file holds; options after it override them", G::Figure,
     [](Given&, std::string_view v) { return !v.empty(); }, nullptr, FileValue::None, C::File, "json"},
    {"--from", "", "PICTURE", "a PNG, SVG, PDF, GIF or WebP picture this program wrote", "",
     "take every setting the picture holds (as --settings does), to draw it again", G::Figure,
     [](Given&, std::string_view v) { return !v.empty(); }, nullptr, FileValue::None, C::File, "png svg pdf gif webp"},
    {"--g1", "", "N", "10..144", "110", "teeth of the fixed gear G1", G::Figure, nullptr, &FigureSettings::g1},
    {"--g2", "", "N", "10..144", "38", "teeth of gear G2, which rolls on G1", G::Figure, nullptr, &FigureSettings::g2},
    {"--g3", "", "N", "10..144", "20", "teeth of gear G3, which rolls on G2", G::Figure, nullptr, &FigureSettings::g3},
    {"--g2-placement", "", "in|out", "in or out", "in", "G2 rolls inside or outside G1", G::Figure, nullptr,
     &FigureSettings::g2Placement},
    {"--g3-placement", "", "in|out", "in or out", "in", "G3 rolls inside or outside G2", G::Figure, nullptr,
     &FigureSettings::g3Placement},
    {"--g3-rotation", "", "clock|anticlock", "clock or anticlock", "anticlock", "the way G3 turns about its centre",
     G::Figure, nullptr, &FigureSettings::g3Rotation},
    {"--hole", "", "N", "0..hole max", "10",
     "pen hole: the pen's distance from G3's centre, in hole-max parts of G3's radius", G::Figure, nullptr,
     &FigureSettings::hole},
    {"--hole-max", "", "10|20|30", "10, 20 or 30", "10; 20 for --series hole and --animate hole",
     "the divisor of the pen hole; a hole series draws holes 0..hole max", G::Figure, nullptr,
     &FigureSettings::holeMax},
    {"--colour-position", "", "N", "0..19", "0", "shift of the colour bands along the colour wheel", G::Figure,
     nullptr, &FigureSettings::colourPosition},
    {"--colour-angle", "", "N", "1, 2, 3, 6, 9 or 18", "1", "degrees of the first arm per colour band", G::Figure,
     nullptr, &FigureSettings::colourAngle},
    {"--slow", "", "N", "1..100", "1",
     "steps per degree of the first arm; 1 draws what the window's Save draws, more draws smoother curves",
     G::Figure, nullptr, &FigureSettings::slow},

    {"--background", "", "black|white", "black or white",
     "black; white for a series and for --animate hole and colour", "the picture's background", G::Picture,
     [](Given& g, std::string_view v) { return ReadWord<&Given::background>(g, v, "black", "white"); }, nullptr,
     FileValue::Word, C::Words},
    {"--size", "", "WxH", "WIDTHxHEIGHT with sides 1..32767 and at most 268435456 pixels",
     "800x600; 640x480 for a series and for --animate hole and colour",
     "picture size in pixels; the window saves 640x480, 800x600, 1024x768 and 1280x960", G::Picture,
     [](Given& g, std::string_view v) {
         // The size is assigned either way, so a refused size also empties it; ParsePictureSize
         // does all the checking.
         g.size = ParsePictureSize(v);
         return g.size.has_value();
     }},
    {"--format", "", "FORMAT", "bmp, png, svg, pdf, gif, webp, mp4, webm or hpgl",
     "from the extension of -o; bmp for a series",
     "the picture format, in any case; it must agree with the extension of -o. gif, webp, mp4 and webm are "
     "animations (--animate), hpgl a plotter drawing (--plot)",
     G::Picture,
     [](Given& g, std::string_view v) {
         // FormatNamed both checks and converts; here too an unknown name empties the format.
         g.format = FormatNamed(v);
         return g.format.has_value();
     },
     nullptr, FileValue::None, C::Formats},
    {"--bmp-depth", "", "16|24|32", "16, 24 or 32", "24", "bits per pixel of a BMP picture", G::Picture,
     ReadOneOf<&Given::bmpDepth, 16, 24, 32>, nullptr, FileValue::Number, C::Words},
    {"--compression", "", "fast|default|best", "fast, default or best", "default",
     "how hard PNG and WebP pictures are compressed: fast takes the least time for a somewhat larger file, "
     "best makes the smallest file in several times the time; every pixel stays the same",
     G::Picture, ReadCompression, nullptr, FileValue::None, C::Words},
    {"--pen-width", "", "N", "1..64", "the window's: the picture's width / 1200, at least 1",
     "the figure's pen in pixels; wider lines keep their colours in video", G::Picture,
     ReadRange<&Given::penWidth, 1, 64>, nullptr, FileValue::Number},

    {"--output", "-o", "FILE", "a file name, or - for standard output", "",
     "the picture to write; an existing file is replaced once the new one is complete", G::Output,
     [](Given& g, std::string_view v) { return ReadText(g.output, v); }, nullptr, FileValue::None, C::File,
     "bmp png svg pdf gif webp mp4 webm hpgl plt"},
    {"--series", "", "colour|hole", "colour or hole", "",
     "write the window's series instead of one picture: the 20 colour positions, or every pen hole "
     "0..hole max, under the window's numbered names; an existing file is never replaced",
     G::Output,
     [](Given& g, std::string_view v) {
         // Only these two words: "colour" is the series of colour positions and "hole" the series
         // of pen holes.
         if (v != "colour" && v != "hole")
             return false;
         g.series = v == "colour" ? SeriesKind::ColourPosition : SeriesKind::PenHole;
         return true;
     },
     nullptr, FileValue::None, C::Words},
    {"--out-dir", "", "DIR", "a folder", ".", "the folder a series is written into", G::Output,
     [](Given& g, std::string_view v) { return ReadText(g.outDir, v); }, nullptr, FileValue::None, C::Folder},
    {"--name", "", "", "", "",
     "print the file name the window gives the picture (the series' names with --series) and draw nothing",
     G::Output, [](Given& g, std::string_view) { return g.printName = true; }},
    {"--info", "", "", "", "",
     "print the settings, cycle count, points, exact fallbacks, bounding box and time taken as JSON; "
     "without -o or --series the figure is traced but no picture is written",
     G::Output, [](Given& g, std::string_view) { return g.info = true; }},
    {"--quiet", "-q", "", "", "", "show no progress on standard error (shown only on a terminal)", G::Output,
     [](Given& g, std::string_view) { return g.quiet = true; }},

    {"--animate", "", "draw|hole|colour|none", "draw, hole, colour or none", "none",
     "write an animation (-o FILE.gif, FILE.webp, FILE.mp4 or FILE.webm) instead of a still picture: the pen "
     "drawing the figure, its last frame the finished picture; one frame per pen hole 0..hole max; or one per "
     "colour position 0..19, the bands turning round the figure. GIF and WebP loop forever",
     G::Animation, ReadAnimation, nullptr, FileValue::Word, C::Words},
    {"--frames", "", "N", "1..10000", "120",
     "frames of --animate draw; frames that would show nothing new lengthen the frame before", G::Animation,
     ReadRange<&Given::frames, 1, 10000>, nullptr, FileValue::Number},
    {"--duration", "", "SECONDS", "0.01..600, to the hundredth", "frames / fps",
     "how long the drawing lasts, in place of --frames (frames = SECONDS x fps), or how long a hole or "
     "colour loop lasts, in place of --fps",
     G::Animation, ReadSeconds<&Given::durationCs, 1, 600 * 100>},
    {"--pace", "", "ease|even", "ease or even", "ease",
     "how --animate draw shares the figure out over its frames: ease draws one turn of the first arm in "
     "the first frame and ever more after, so dense figures show their first cycles being drawn; even "
     "draws an equal share of the segments in each frame",
     G::Animation,
     [](Given& g, std::string_view v) { return ReadEither(g.pace, v, "ease", Pace::Ease, "even", Pace::Even); },
     nullptr, FileValue::Word, C::Words},
    {"--fps", "", "N", "1..50", "30; 4 for --animate hole and colour",
     "frames per second of an animation; a GIF keeps delays in hundredths of a second, spread so that "
     "no frame ends more than half a hundredth early or late (browsers slow down GIF frames shorter than "
     "two hundredths)",
     G::Animation, ReadRange<&Given::fps, 1, 50>, nullptr, FileValue::Number},
    {"--hold", "", "SECONDS", "0..60, to the hundredth", "2",
     "how much longer the last frame of --animate draw shows before the drawing starts again", G::Animation,
     ReadSeconds<&Given::holdCs, 0, 60 * 100>, nullptr, FileValue::Number},
    {"--hold-start", "", "SECONDS", "0..60, to the hundredth", "0",
     "how much longer the first frame of --animate draw shows", G::Animation,
     ReadSeconds<&Given::holdStartCs, 0, 60 * 100>, nullptr, FileValue::Number},
    {"--loop", "", "forward|pingpong", "forward or pingpong", "pingpong for --animate hole, forward for colour",
     "the order of a hole or colour loop: first to last, or first to last and back", G::Animation,
     [](Given& g, std::string_view v) {
         // "forward" is the first word; any other word is refused and order left as it was.
         return ReadEither(g.order, v, "forward", LoopOrder::Forward, "pingpong", LoopOrder::PingPong);
     },
     nullptr, FileValue::Word, C::Words},
    {"--show-gears", "", "", "", "",
     "draw the three gears, their centres, the arm to the pen hole and the pen over every frame of an "
     "animation but a drawing's last, where the mechanism stands at that frame's last point",
     G::Animation, [](Given& g, std::string_view) { return g.showGears = true; }},
    {"--max-size", "", "BYTES", "a number of bytes, with K, M or G for KiB, MiB or GiB", "none",
     "the largest animation file to write: a larger one is not written and the run ends with status 2; "
     "without it, a note on standard error tells of animations over 5 MiB",
     G::Animation, ReadByteCount},

    {"--plot", "", "", "", "",
     "make a drawing for a pen plotter instead of a picture: the traced curve point for point, scaled to fit the "
     "paper and centred, one pen per colour with its strokes joined and ordered to keep the pen's travel short; "
     "SVG in millimetres with an Inkscape layer per pen (-o FILE.svg), or HPGL (-o FILE.hpgl or FILE.plt)",
     G::Plot, [](Given& g, std::string_view) { return g.plot = true; }},
    {"--paper", "", "SIZE", "A5, A4, A3, letter or WxHmm (sides 20..10000)", "A4",
     "the paper of --plot; the named sizes lie landscape", G::Plot, ReadPaper},
    {"--margin", "", "MM", "0..500, to the hundredth", "10", "room left blank on every side of the paper of --plot",
     G::Plot, ReadMargin},
    {"--plot-legend", "", "", "", "",
     "draw the legend's text beside the figure of --plot (as text in SVG, as the plotter's own lettering in HPGL)",
     G::Plot, [](Given& g, std::string_view) { return g.plotLegend = true; }},
    {"--single-pen", "", "", "", "", "draw every colour of --plot with one pen, in the order traced", G::Plot,
     [](Given& g, std::string_view) { return g.singlePen = true; }},

    {"--batch", "", "FILE", "a file of jobs, or - for standard input", "",
     "run one job per line of the file, each line the options of one run (see the README for quotes and "
     "comments), on every processor; a failing job stops no other, and the status is the worst job's",
     G::Batch, [](Given& g, std::string_view v) { return ReadText(g.batch, v); }, nullptr, FileValue::None,
     C::File},
    {"--jobs", "-j", "N", "1..1024", "one per processor", "how many jobs of --batch run at once", G::Batch,
     ReadRange<&Given::jobs, 1, 1024>},

    {"--threads", "", "N", "1..1024", "one per processor",
     "how many threads may draw and compress at once; 1 does all the work on one", G::Program,
     ReadRange<&Given::threads, 1, 1024>},
    {"--list-samples", "", "", "", "", "print the built-in samples as a table (as JSON with --info) and draw nothing",
     G::Program, [](Given& g, std::string_view) { return g.listSamples = true; }},
    {"--help", "-h", "", "", "", "show this help and end", G::Program, ReadNothing},
    {"--version", "-V", "", "", "", "show the version and end", G::Program, ReadNothing},
};

// "--" and the key with "-" for "_": "hole_max" is "--hole-max".
constexpr bool IsOptionOf(std::string_view option, std::string_view key)
{
    // The option must be exactly two characters longer and start with "--"; then each key
    // character must match, '_' against '-': "--hole-max" (10) matches "hole_max" (8), "--hole"
    // does not. It is constexpr so that the compile-time check below can use it.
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
    // For each setting field, a matching row that reads into a setting adds 1 and a matching row
    // with its own reader adds 100, so the sum is exactly 1 only for a single row of the right
    // sort. FollowsGears fields must match no row at all. With consteval and the static_assert, a
    // setting without its option, or with two, fails the build.
    for (const SettingField& field : kSettingFields) {
        int options = 0;
        for (const OptionRow& row : kOptions)
            if (IsOptionOf(row.name, field.key))
                options += row.setting ? 1 : 100;
        if (options != (field.kind == SettingKind::FollowsGears ? 0 : 1))
            return false;
    }
    return true;
}
static_assert(EverySettingHasItsOption(), "each setting of kSettingFields has one option named after its key");

} // namespace

bool Given::gave(std::size_t setting) const
{
    // True only for a setting that holds a value and whose option was not last read from a file:
    // fromFile holds the names of options whose latest value came through ReadValue with fromFile
    // set, and a key matching one of them means the value came from there.
    return settings[setting] && std::none_of(fromFile.begin(), fromFile.end(), [&](const std::string& option) {
               return IsOptionOf(option, kSettingFields[setting].key);
           });
}

// A view of the static table, valid for the whole run, in help order.
std::span<const OptionRow> OptionTable() { return kOptions; }

const OptionRow* FindOption(std::string_view name)
{
    // The long name or, where a row has one, the short name; the first row that matches wins, and
    // an unknown name gives nullptr.
    for (const OptionRow& row : kOptions)
        if (name == row.name || (!row.shortName.empty() && name == row.shortName))
            return &row;
    return nullptr;
}

FileValue FileValueOf(const OptionRow& row)
{
    // Rows that read through their own function say in their own column whether and how a file may
    // give them; setting rows follow the kind of their field: numbers as JSON numbers, items as
    // words, FollowsGears ones not at all.
    if (!row.setting)
        return row.inFiles;
    switch (kSettingFields[SettingIndex(row.setting)].kind) {
    case SettingKind::Number:
        return FileValue::Number;
    case SettingKind::Item:
        return FileValue::Word;
    case SettingKind::FollowsGears:
        break;
    }
    return FileValue::None;
}

std::string FileKeyOf(const OptionRow& row)
{
    // Every name in kOptions starts with "--", which is dropped: "--hole-max" gives "hole_max".
    std::string key(row.name.substr(2));
    std::replace(key.begin(), key.end(), '-', '_');
    return key;
}

const OptionRow* OptionOfFileKey(std::string_view key)
{
    // Only rows with a file value can be named by a key, so "output" or "batch" finds nothing
    // though their options exist.
    for (const OptionRow& row : kOptions)
        if (IsOptionOf(row.name, key) && FileValueOf(row) != FileValue::None)
            return &row;
    return nullptr;
}

bool ReadValue(const OptionRow& row, Given& given, std::string_view value, bool fromFile)
{
    bool read = false;
    // Rows with their own reader call it; setting rows go through SettingValueOf for their field
    // and store into given.settings only when it accepts, so a refused setting keeps its earlier
    // value.
    if (!row.setting) {
        read = row.read(given, value);
    } else {
        const std::size_t index = SettingIndex(row.setting);
        const std::optional<std::int32_t> setting = SettingValueOf(kSettingFields[index], value);
        if (setting)
            given.settings[index] = setting;
        read = setting.has_value();
    }
    // fromFile records where each option was last read: a read from a file adds its name and a
    // read from the command line removes it, so the later source wins. A refused value leaves the
    // record unchanged.
    if (read && fromFile)
        given.fromFile.emplace(row.name);
    else if (read)
        given.fromFile.erase(std::string(row.name));
    return read;
}

} // namespace gyr::cli
