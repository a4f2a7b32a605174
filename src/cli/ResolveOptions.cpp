// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ResolveOptions.h"

#include "cli/OutputFiles.h"
#include "cli/ShownText.h"

#include "output/WebpAnimation.h"
#include "render/CycleCount.h"
#include "samples/SampleSettings.h"
#include "samples/SampleTable.h"

#include <algorithm>

namespace gyr::cli {
namespace {

constexpr std::size_t kHole = SettingIndex(&FigureSettings::hole);
constexpr std::size_t kColourPosition = SettingIndex(&FigureSettings::colourPosition);

// The figure's settings: the window's, or the sample's, under those given.
// The hole max is the series panel's for the pictures of a hole series.
FigureSettings FigureOf(const Given& g, bool holes)
{
    FigureSettings f = g.sample ? SampleSettings(*SampleOf(*g.sample)) : FigureSettings{};
    f.holeMax = holes ? 20 : 10;
    for (std::size_t i = 0; i < kSettingFields.size(); ++i)
        if (g.settings[i])
            f.*kSettingFields[i].member = *g.settings[i];
    f.cycleCount = CycleCountOf(f.g1, f.g2, f.g3);
    return f;
}

// The format -o's extension gives, when -o names a file and --format is not
// given; a rule below refuses an extension without a format.
PictureFormat FormatOf(const Given& g, const RenderOptions& o)
{
    if (g.format)
        return *g.format;
    if (!o.output.empty() && !o.toStandardOutput())
        return FormatOfPath(o.output).value_or(PictureFormat::Bmp);
    return PictureFormat::Bmp;
}

// Every default filled in; nothing checked yet.
RenderOptions Filled(const Given& g)
{
    RenderOptions o;
    o.series = g.series.value_or(SeriesKind::None);
    AnimationSettings& a = o.animation;
    a.kind = g.animate.value_or(AnimationKind::None);
    a.frames = g.frames.value_or(a.frames);
    a.fps = g.fps.value_or(a.fps);
    a.holdCentiseconds = g.holdCs.value_or(a.holdCentiseconds);
    // The hole and colour animations are the series' pictures, with the
    // series' defaults.
    const bool seriesPictures = o.series != SeriesKind::None || a.loop();
    o.figure = FigureOf(g, o.series == SeriesKind::PenHole || a.kind == AnimationKind::PenHole);
    o.background = g.background.value_or(seriesPictures ? 1 : 0);
    o.size = g.size.value_or(seriesPictures ? PictureSize{640, 480} : PictureSize{800, 600});
    o.output = g.output.value_or("");
    o.outDir = g.outDir.value_or(".");
    o.printName = g.printName;
    o.info = g.info;
    o.quiet = g.quiet;
    o.listSamples = g.listSamples;
    o.batch = g.batch.value_or("");
    o.jobs = g.jobs.value_or(0);
    o.format = FormatOf(g, o);
    o.bmpDepth = g.bmpDepth.value_or(24);
    return o;
}

bool Series(const RenderOptions& o) { return o.series != SeriesKind::None; }

// A value given on the command line itself, not by a settings file.
template <typename T>
bool Told(const Given& g, const std::optional<T>& value, std::string_view option)
{
    return value.has_value() && g.onLine(option);
}

// The first option named on the line that is not among those allowed.
std::optional<std::string_view> OtherThan(const Given& g, std::initializer_list<std::string_view> allowed)
{
    for (const std::string_view name : g.named)
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
            return name;
    return std::nullopt;
}
std::string NameOf(PictureFormat f) { return std::string(InfoOf(f).name); }

// A rule that options given together must keep: broken says when it is
// broken, and the message is the text, or what complaint makes of them.
struct Rule {
    bool (*broken)(const Given& g, const RenderOptions& o);
    std::string_view text;
    std::string (*complaint)(const Given& g, const RenderOptions& o) = nullptr;
};

// In the order they are checked.
constexpr Rule kRules[] = {
    {[](const Given& g, const RenderOptions&) { return g.batch && OtherThan(g, {"--batch", "--jobs", "--quiet"}); }, "",
     [](const Given& g, const RenderOptions&) {
         return std::string(*OtherThan(g, {"--batch", "--jobs", "--quiet"})) +
                " cannot be used with --batch, which takes only --jobs and --quiet; give it on the batch's lines";
     }},
    {[](const Given& g, const RenderOptions&) { return g.jobs && !g.batch; }, "--jobs needs --batch"},
    {[](const Given& g, const RenderOptions&) { return g.listSamples && OtherThan(g, {"--list-samples", "--info"}); },
     "",
     [](const Given& g, const RenderOptions&) {
         return std::string(*OtherThan(g, {"--list-samples", "--info"})) +
                " cannot be used with --list-samples, which takes only --info";
     }},
    {[](const Given&, const RenderOptions& o) { return o.figure.hole > o.figure.holeMax; }, "",
     [](const Given&, const RenderOptions& o) {
         return MustBe("--hole", "0.." + std::to_string(o.figure.holeMax) + " (the hole max)",
                       std::to_string(o.figure.hole));
     }},
    {[](const Given& g, const RenderOptions& o) { return o.series == SeriesKind::ColourPosition && g.gave(kColourPosition); },
     "--colour-position cannot be used with --series colour, which draws every colour position"},
    {[](const Given& g, const RenderOptions& o) { return o.series == SeriesKind::PenHole && g.gave(kHole); },
     "--hole cannot be used with --series hole, which draws every pen hole"},
    {[](const Given& g, const RenderOptions& o) { return Series(o) && g.output; },
     "-o cannot be used with --series, which names its own files (see --out-dir)"},
    {[](const Given&, const RenderOptions& o) { return o.animated() && Series(o); },
     "--animate cannot be used with --series: an animation is one file, written where -o says"},
    {[](const Given& g, const RenderOptions& o) {
         return o.animation.kind == AnimationKind::ColourPosition && g.gave(kColourPosition);
     },
     "--colour-position cannot be used with --animate colour, which draws every colour position"},
    {[](const Given& g, const RenderOptions& o) { return o.animation.kind == AnimationKind::PenHole && g.gave(kHole); },
     "--hole cannot be used with --animate hole, which draws every pen hole"},
    {[](const Given& g, const RenderOptions& o) { return Told(g, g.frames, "--frames") && !o.animated(); },
     "--frames needs --animate"},
    {[](const Given& g, const RenderOptions& o) { return Told(g, g.fps, "--fps") && !o.animated(); },
     "--fps needs --animate"},
    {[](const Given& g, const RenderOptions& o) { return Told(g, g.holdCs, "--hold") && !o.animated(); },
     "--hold needs --animate"},
    {[](const Given& g, const RenderOptions& o) { return o.animation.loop() && Told(g, g.frames, "--frames"); },
     "--frames needs --animate draw; the hole and colour animations have one frame per picture"},
    {[](const Given& g, const RenderOptions& o) { return o.animation.loop() && Told(g, g.holdCs, "--hold"); },
     "--hold needs --animate draw; the hole and colour animations are loops without a last frame"},
    {[](const Given&, const RenderOptions& o) { return o.animated() && o.printName; },
     "--name cannot be used with --animate"},
    {[](const Given& g, const RenderOptions& o) { return !Series(o) && g.outDir; },
     "--out-dir needs --series; a single picture goes where -o says"},
    {[](const Given& g, const RenderOptions& o) { return o.printName && (g.output || o.info); }, "",
     [](const Given& g, const RenderOptions&) {
         return std::string(g.output ? "-o" : "--info") + " cannot be used with --name, which draws nothing";
     }},
    {[](const Given&, const RenderOptions& o) { return o.toStandardOutput() && o.info; },
     "--info cannot be used with -o -, which gives standard output to the picture"},
    {[](const Given& g, const RenderOptions& o) {
         return !g.format && !o.output.empty() && !o.toStandardOutput() && !FormatOfPath(o.output);
     },
     "",
     [](const Given&, const RenderOptions& o) { return FormatNeededMessage(o.output, o.animated()); }},
    {[](const Given& g, const RenderOptions& o) {
         const std::optional<PictureFormat> named = FormatOfPath(o.output);
         return g.format && !o.output.empty() && !o.toStandardOutput() && named && *named != *g.format;
     },
     "",
     [](const Given& g, const RenderOptions& o) {
         return "--format " + NameOf(*g.format) + " disagrees with -o " + Shown(o.output) + ", a name of a " +
                NameOf(*FormatOfPath(o.output)) + " picture";
     }},
    {[](const Given& g, const RenderOptions& o) { return !g.format && o.toStandardOutput(); }, "",
     [](const Given&, const RenderOptions& o) {
         return MustBe("--format", "given with -o - (" + std::string(FormatNamesText(o.animated())) + ")", "");
     }},
    {[](const Given&, const RenderOptions& o) { return o.animated() && !InfoOf(o.format).animated; }, "",
     [](const Given&, const RenderOptions& o) {
         return "--animate needs gif or webp output (-o FILE.gif or FILE.webp, or --format), got " + NameOf(o.format) +
                " output";
     }},
    {[](const Given&, const RenderOptions& o) { return !o.animated() && InfoOf(o.format).animated; }, "",
     [](const Given&, const RenderOptions& o) {
         return NameOf(o.format) + " output needs --animate draw, hole or colour; a still picture is " +
                std::string(FormatNamesText());
     }},
    {[](const Given&, const RenderOptions& o) {
         return o.format == PictureFormat::Webp && std::max(o.size.width, o.size.height) > kLargestWebpSide;
     },
     "",
     [](const Given&, const RenderOptions& o) {
         return "--size must be at most " + std::to_string(kLargestWebpSide) + " on a side for webp output, got " +
                std::to_string(o.size.width) + "x" + std::to_string(o.size.height);
     }},
    {[](const Given& g, const RenderOptions& o) {
         return Told(g, g.bmpDepth, "--bmp-depth") && o.format != PictureFormat::Bmp;
     },
     "",
     [](const Given&, const RenderOptions& o) { return "--bmp-depth needs BMP output, got " + NameOf(o.format) + " output"; }},
    {[](const Given& g, const RenderOptions& o) {
         return !Series(o) && o.output.empty() && !o.printName && !o.info && !g.batch && !g.listSamples;
     },
     "",
     [](const Given&, const RenderOptions&) { return MustBe("-o", "given: a file name, or - for standard output", ""); }},
};

} // namespace

ParseResult Resolve(const Given& given)
{
    ParseResult result{Filled(given), {}};
    for (const Rule& rule : kRules) {
        if (rule.broken(given, result.options)) {
            result.error = rule.complaint ? rule.complaint(given, result.options) : std::string(rule.text);
            break;
        }
    }
    return result;
}

std::string MustBe(std::string_view name, std::string_view allowed, std::string_view value)
{
    return std::string(name) + " must be " + std::string(allowed) + ", got " + Shown(value);
}

} // namespace gyr::cli
