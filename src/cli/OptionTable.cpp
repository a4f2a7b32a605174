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

bool ReadText(std::optional<std::string>& into, std::string_view v)
{
    if (v.empty())
        return false;
    into = std::string(v);
    return true;
}

bool ReadNothing(Given&, std::string_view) { return true; }

// Seconds to the hundredth: "2", "0.5", "1.25"; kept in hundredths.
bool ReadHold(Given& g, std::string_view v)
{
    const std::size_t dot = v.find('.');
    const std::string_view whole = v.substr(0, dot);
    const std::string_view part = dot == std::string_view::npos ? std::string_view() : v.substr(dot + 1);
    const auto digits = [](std::string_view t) {
        return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole.empty() || whole.size() > 2 || !digits(whole) || part.size() > 2 || !digits(part) ||
        (dot != std::string_view::npos && part.empty()))
        return false;
    std::int32_t hundredths = 0;
    for (const char c : whole)
        hundredths = hundredths * 10 + (c - '0');
    hundredths *= 100;
    if (!part.empty())
        hundredths += (part[0] - '0') * 10 + (part.size() > 1 ? part[1] - '0' : 0);
    if (hundredths > 60 * 100)
        return false;
    g.holdCs = hundredths;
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
    else if (v == "none")
        g.animate = AnimationKind::None;
    else
        return false;
    return true;
}

using G = OptionGroup;
using C = ValueCompletion;

// Every option, in the order the help lists them.
constexpr OptionSpec kOptions[] = {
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
         g.size = ParsePictureSize(v);
         return g.size.has_value();
     }},
    {"--format", "", "FORMAT", "bmp, png, svg, pdf, gif or webp", "from the extension of -o; bmp for a series",
     "the picture format, in any case; it must agree with the extension of -o. gif and webp are animations "
     "(--animate)",
     G::Picture,
     [](Given& g, std::string_view v) {
         g.format = FormatNamed(v);
         return g.format.has_value();
     },
     nullptr, FileValue::None, C::Formats},
    {"--bmp-depth", "", "16|24|32", "16, 24 or 32", "24", "bits per pixel of a BMP picture", G::Picture,
     ReadOneOf<&Given::bmpDepth, 16, 24, 32>, nullptr, FileValue::Number, C::Words},

    {"--output", "-o", "FILE", "a file name, or - for standard output", "",
     "the picture to write; an existing file is replaced once the new one is complete", G::Output,
     [](Given& g, std::string_view v) { return ReadText(g.output, v); }, nullptr, FileValue::None, C::File,
     "bmp png svg pdf gif webp"},
    {"--series", "", "colour|hole", "colour or hole", "",
     "write the window's series instead of one picture: the 20 colour positions, or every pen hole "
     "0..hole max, under the window's numbered names; an existing file is never replaced",
     G::Output,
     [](Given& g, std::string_view v) {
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
     "write an animated GIF or WebP (-o FILE.gif or FILE.webp) instead of a still picture: the pen drawing "
     "the figure, its last frame the finished picture; one frame per pen hole 0..hole max; or one per colour "
     "position 0..19, the bands turning round the figure. Each loops forever",
     G::Animation, ReadAnimation, nullptr, FileValue::Word, C::Words},
    {"--frames", "", "N", "1..10000", "120",
     "frames of --animate draw; frames that would show nothing new lengthen the frame before", G::Animation,
     ReadRange<&Given::frames, 1, 10000>, nullptr, FileValue::Number},
    {"--fps", "", "N", "1..50", "30",
     "frames per second of an animation; a GIF keeps delays in hundredths of a second, spread so that "
     "no frame ends more than half a hundredth early or late (browsers slow down GIF frames shorter than "
     "two hundredths)",
     G::Animation, ReadRange<&Given::fps, 1, 50>, nullptr, FileValue::Number},
    {"--hold", "", "SECONDS", "0..60, to the hundredth", "2",
     "how much longer the last frame of --animate draw shows before the drawing starts again", G::Animation,
     ReadHold, nullptr, FileValue::Number},

    {"--batch", "", "FILE", "a file of jobs, or - for standard input", "",
     "run one job per line of the file, each line the options of one run (see the README for quotes and "
     "comments), on every processor; a failing job stops no other, and the status is the worst job's",
     G::Batch, [](Given& g, std::string_view v) { return ReadText(g.batch, v); }, nullptr, FileValue::None,
     C::File},
    {"--jobs", "-j", "N", "1..1024", "one per processor", "how many jobs of --batch run at once", G::Batch,
     ReadRange<&Given::jobs, 1, 1024>},

    {"--list-samples", "", "", "", "", "print the built-in samples as a table (as JSON with --info) and draw nothing",
     G::Program, [](Given& g, std::string_view) { return g.listSamples = true; }},
    {"--help", "-h", "", "", "", "show this help and end", G::Program, ReadNothing},
    {"--version", "-V", "", "", "", "show the version and end", G::Program, ReadNothing},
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
            if (IsOptionOf(spec.name, field.key))
                options += spec.setting ? 1 : 100;
        if (options != (field.kind == SettingKind::FollowsGears ? 0 : 1))
            return false;
    }
    return true;
}
static_assert(EverySettingHasItsOption(), "each setting of kSettingFields has one option named after its key");

} // namespace

bool Given::gave(std::size_t setting) const
{
    return settings[setting] && std::none_of(fromFile.begin(), fromFile.end(), [&](const std::string& option) {
               return IsOptionOf(option, kSettingFields[setting].key);
           });
}

std::span<const OptionSpec> OptionTable() { return kOptions; }

const OptionSpec* FindOption(std::string_view name)
{
    for (const OptionSpec& spec : kOptions)
        if (name == spec.name || (!spec.shortName.empty() && name == spec.shortName))
            return &spec;
    return nullptr;
}

FileValue FileValueOf(const OptionSpec& spec)
{
    if (!spec.setting)
        return spec.inFiles;
    switch (kSettingFields[SettingIndex(spec.setting)].kind) {
    case SettingKind::Number:
        return FileValue::Number;
    case SettingKind::Item:
        return FileValue::Word;
    case SettingKind::FollowsGears:
        break;
    }
    return FileValue::None;
}

std::string FileKeyOf(const OptionSpec& spec)
{
    std::string key(spec.name.substr(2));
    std::replace(key.begin(), key.end(), '-', '_');
    return key;
}

const OptionSpec* OptionOfFileKey(std::string_view key)
{
    for (const OptionSpec& spec : kOptions)
        if (IsOptionOf(spec.name, key) && FileValueOf(spec) != FileValue::None)
            return &spec;
    return nullptr;
}

bool ReadValue(const OptionSpec& spec, Given& given, std::string_view value, bool fromFile)
{
    bool read = false;
    if (!spec.setting) {
        read = spec.read(given, value);
    } else {
        const std::size_t index = SettingIndex(spec.setting);
        const std::optional<std::int32_t> setting = SettingValueOf(kSettingFields[index], value);
        if (setting)
            given.settings[index] = setting;
        read = setting.has_value();
    }
    if (read && fromFile)
        given.fromFile.emplace(spec.name);
    else if (read)
        given.fromFile.erase(std::string(spec.name));
    return read;
}

} // namespace gyr::cli
