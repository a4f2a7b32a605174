// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ResolveOptions.h"

#include "cli/Animation.h"
#include "cli/OutputFiles.h"
#include "cli/ShownText.h"

#include "output/VideoAnimation.h"
#include "output/WebpAnimation.h"
#include "render/CycleCount.h"
#include "samples/SampleSettings.h"
#include "samples/SampleTable.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace gyr::cli {
namespace {

// The positions of the hole and the colour position in kSettingFields, so that the rules can ask
// g.gave whether either of these two settings was given.
constexpr std::size_t kHole = SettingIndex(&FigureSettings::hole);
constexpr std::size_t kColourPosition = SettingIndex(&FigureSettings::colourPosition);

// The figure's settings: the window's, or the sample's, under those given.
// The hole max is the series panel's for the pictures of a hole series.
FigureSettings FigureOf(const Given& g, bool holes)
{
    // The sample's settings, or the defaults, come first. The hole max is set before the given
    // settings are laid over them, so a hole max among the given settings still wins over 20 or
    // 10.
    FigureSettings f = g.sample ? SampleSettings(*SampleOf(*g.sample)) : FigureSettings{};
    f.holeMax = holes ? 20 : 10;
    for (std::size_t i = 0; i < kSettingFields.size(); ++i)
        if (g.settings[i])
            f.*kSettingFields[i].member = *g.settings[i];
    // Worked out last, from the gears as they end up, so that gears given over a sample's own
    // gears give their own cycle count.
    f.cycleCount = CycleCountOf(f.g1, f.g2, f.g3);
    return f;
}

// The format -o's extension gives, when -o names a file and --format is not
// given; a rule below refuses an extension without a format.
PictureFormat FormatOf(const Given& g, const RenderOptions& o)
{
    // The cases are tried in this order. An explicit --format always wins. --plot with no -o gives
    // svg. A file name after -o gives its extension's format, or bmp when the extension is
    // unknown; the rule for a missing format then refuses that case. Anything else, such as -o -
    // without --format or no -o at all, gives bmp, and a later rule refuses -o - without --format.
    if (g.format)
        return *g.format;
    if (g.plot && o.output.empty())
        return PictureFormat::Svg;  // --info and --name alone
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
    // a.loop() reads a.kind, so kind must be set on the line before. Loop animations default to
    // kLoopFps; the draw animation keeps the fps that AnimationSettings starts with.
    a.fps = g.fps.value_or(a.loop() ? kLoopFps : a.fps);
    a.frames = g.frames.value_or(a.frames);
    if (g.durationCs && a.kind == AnimationKind::Draw)
        a.frames = static_cast<std::int32_t>(std::max<std::int64_t>((std::int64_t{*g.durationCs} * a.fps + 50) / 100, 1));
    if (g.durationCs && a.loop())
        a.durationCentiseconds = *g.durationCs;
    a.holdCentiseconds = g.holdCs.value_or(a.holdCentiseconds);
    a.holdStartCentiseconds = g.holdStartCs.value_or(0);
    a.pace = g.pace.value_or(Pace::Ease);
    // The pen-hole animation goes back and forth by default; every other kind runs forward.
    a.order = g.order.value_or(a.kind == AnimationKind::PenHole ? LoopOrder::PingPong : LoopOrder::Forward);
    a.showGears = g.showGears;
    a.maxBytes = g.maxBytes.value_or(0);
    // The hole and colour animations are the series' pictures, with the
    // series' defaults.
    const bool seriesPictures = o.series != SeriesKind::None || a.loop();
    // The larger hole max of 20 applies only to a hole series or a hole animation.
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
    // This has to come after o.output is filled, because FormatOf reads o.output.
    o.format = FormatOf(g, o);
    o.bmpDepth = g.bmpDepth.value_or(24);
    o.compression = g.compression.value_or(Compression::Default);
    o.threads = g.threads.value_or(0);
    o.penWidth = g.penWidth.value_or(0);
    o.plot = g.plot;
    PlotSettings& plot = o.plotSettings;
    if (g.paper)
        std::tie(plot.paper.width, plot.paper.height) = *g.paper;
    plot.paper.margin = g.margin.value_or(plot.paper.margin);
    plot.legend = g.plotLegend;
    plot.singlePen = g.singlePen;
    return o;
}

// The option of --plot's own that was given without it, or none.
std::string_view PlotOptionWithoutPlot(const Given& g)
{
    // Options are checked in the order --paper, --margin, --plot-legend, --single-pen, so the
    // first one found is named. The result is empty when --plot was given or none of these was.
    if (g.plot)
        return {};
    if (g.paper)
        return "--paper";
    if (g.margin)
        return "--margin";
    if (g.plotLegend)
        return "--plot-legend";
    return g.singlePen ? "--single-pen" : "";
}

std::string MillimetresText(double mm)
{
    // The number is written with two decimals, then trailing zeros and a trailing point are
    // dropped: 210.00 gives "210", 12.50 gives "12.5", 0.05 stays "0.05". "%.2f" always puts a
    // digit before the point, so the text never becomes empty.
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.2f", mm);
    std::string_view text(digits);
    while (text.back() == '0')
        text.remove_suffix(1);
    if (text.back() == '.')
        text.remove_suffix(1);
    return std::string(text);
}

bool Series(const RenderOptions& o) { return o.series != SeriesKind::None; }

// A value given on the command line itself, not by a settings file.
template <typename T>
bool Told(const Given& g, const std::optional<T>& value, std::string_view option)
{
    // has_value alone would also count a value that came from a settings file; g.onLine keeps only
    // what was typed on the command line.
    return value.has_value() && g.onLine(option);
}

// The first option named on the line that is not among those allowed.
std::optional<std::string_view> OtherThan(const Given& g, std::initializer_list<std::string_view> allowed)
{
    // Options are taken in g.named's order, so the first one not allowed is the one reported.
    for (const std::string_view name : g.named)
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
            return name;
    return std::nullopt;
}
std::string NameOf(PictureFormat f) { return std::string(InfoOf(f).name); }

// A rule that options given together must keep: broken says when it is
// broken, and the message is the text, or what complaint makes of them.
struct Rule {
    // broken is checked first. complaint builds the message when it is set; otherwise text is the
    // message. Every rule with an empty text has a complaint.
    bool (*broken)(const Given& g, const RenderOptions& o);
    std::string_view text;
    std::string (*complaint)(const Given& g, const RenderOptions& o) = nullptr;
};

// In the order they are checked.
constexpr Rule kRules[] = {
    {[](const Given& g, const RenderOptions&) { return g.batch && OtherThan(g, {"--batch", "--jobs", "--quiet"}); }, "",
     [](const Given& g, const RenderOptions&) {
         // broken has just found an option that is not allowed, so OtherThan returns a value here
         // again and the dereference holds.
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
         // For example, hole 15 with a hole max of 10 gives "--hole must be 0..10 (the hole max),
         // got 15".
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
    {[](const Given& g, const RenderOptions&) { return !PlotOptionWithoutPlot(g).empty(); }, "",
     [](const Given& g, const RenderOptions&) { return std::string(PlotOptionWithoutPlot(g)) + " needs --plot"; }},
    {[](const Given&, const RenderOptions& o) { return o.plot && (Series(o) || o.animated()); }, "",
     [](const Given&, const RenderOptions& o) {
         // An earlier rule already refuses --animate with --series, so only one of the two can be
         // present here.
         return std::string("--plot cannot be used with ") + (Series(o) ? "--series" : "--animate") +
                ": a plotter drawing is one file, written where -o says";
     }},
    {[](const Given& g, const RenderOptions& o) { return o.plot && Told(g, g.size, "--size"); },
     "--size cannot be used with --plot, which fits the figure to the paper (see --paper)"},
    {[](const Given& g, const RenderOptions& o) { return o.plot && Told(g, g.background, "--background"); },
     "--background cannot be used with --plot: a plotter drawing has no background but its paper"},
    {[](const Given&, const RenderOptions& o) {
         const PlotPaper& p = o.plotSettings.paper;
         // The room is the shorter paper side less a margin on each side. For example, 210x297 mm
         // with a 10 mm margin leaves 190 mm, which is compared with kSmallestPlotRoom.
         return o.plot && std::min(p.width, p.height) - 2 * p.margin < kSmallestPlotRoom;
     },
     "",
     [](const Given&, const RenderOptions& o) {
         const PlotPaper& p = o.plotSettings.paper;
         // The largest margin allowed is half of the shorter side less kSmallestPlotRoom, which
         // keeps exactly that room between the margins.
         return MustBe("--margin",
                       "at most " + MillimetresText((std::min(p.width, p.height) - kSmallestPlotRoom) / 2) +
                           " on a paper of " + MillimetresText(p.width) + "x" + MillimetresText(p.height) +
                           " mm, which keeps " + MillimetresText(kSmallestPlotRoom) + " mm inside the margins",
                       MillimetresText(p.margin));
     }},
    {[](const Given& g, const RenderOptions& o) { return Told(g, g.frames, "--frames") && !o.animated(); },
     "--frames needs --animate"},
    {[](const Given& g, const RenderOptions& o) { return Told(g, g.fps, "--fps") && !o.animated(); },
     "--fps needs --animate"},
    {[](const Given& g, const RenderOptions& o) { return Told(g, g.holdCs, "--hold") && !o.animated(); },
     "--hold needs --animate"},
    {[](const Given& g, const RenderOptions& o) { return Told(g, g.holdStartCs, "--hold-start") && !o.animated(); },
     "--hold-start needs --animate"},
    {[](const Given& g, const RenderOptions& o) { return g.durationCs && !o.animated(); }, "--duration needs --animate"},
    {[](const Given& g, const RenderOptions& o) { return Told(g, g.pace, "--pace") && !o.animated(); },
     "--pace needs --animate"},
    {[](const Given& g, const RenderOptions& o) { return Told(g, g.order, "--loop") && !o.animated(); },
     "--loop needs --animate"},
    {[](const Given& g, const RenderOptions& o) { return g.showGears && !o.animated(); }, "--show-gears needs --animate"},
    {[](const Given& g, const RenderOptions& o) { return g.maxBytes && !o.animated(); }, "--max-size needs --animate"},
    {[](const Given& g, const RenderOptions& o) { return o.animation.loop() && Told(g, g.frames, "--frames"); },
     "--frames needs --animate draw; the hole and colour animations have one frame per picture"},
    {[](const Given& g, const RenderOptions& o) { return o.animation.loop() && Told(g, g.holdCs, "--hold"); },
     "--hold needs --animate draw; the hole and colour animations are loops without a last frame"},
    {[](const Given& g, const RenderOptions& o) { return o.animation.loop() && Told(g, g.holdStartCs, "--hold-start"); },
     "--hold-start needs --animate draw; the hole and colour animations are loops without a first frame"},
    {[](const Given& g, const RenderOptions& o) { return o.animation.loop() && Told(g, g.pace, "--pace"); },
     "--pace needs --animate draw; the hole and colour animations have one frame per picture"},
    {[](const Given& g, const RenderOptions& o) {
         // --loop typed on the line for a drawing animation; for the loop kinds it is what picks
         // the order.
         return o.animation.kind == AnimationKind::Draw && Told(g, g.order, "--loop");
     },
     "--loop needs --animate hole or colour; a drawing starts again from the empty picture"},
    {[](const Given& g, const RenderOptions&) { return Told(g, g.frames, "--frames") && g.durationCs; },
     "--duration cannot be used with --frames: the drawing's frames are its duration times --fps"},
    {[](const Given& g, const RenderOptions& o) { return o.animation.loop() && g.durationCs && Told(g, g.fps, "--fps"); },
     "--duration cannot be used with --fps for a loop: its frames share the duration evenly"},
    {[](const Given&, const RenderOptions& o) {
         // durationCentiseconds is set only for loops, so this rule only checks loops; a duration
         // of zero skips it. Each frame needs at least 2 cs. The message writes hundredths as
         // seconds with two digits: 21 frames need 42 cs, shown as "0.42 s".
         return o.animation.durationCentiseconds > 0 && o.animation.durationCentiseconds < 2 * LoopFrameCount(o);
     },
     "",
     [](const Given&, const RenderOptions& o) {
         const std::int32_t least = 2 * LoopFrameCount(o);
         return "--duration must give each of the loop's " + std::to_string(LoopFrameCount(o)) +
                " frames two hundredths of a second at least (" + std::to_string(least / 100) + "." +
                std::to_string(least / 10 % 10) + std::to_string(least % 10) + " s), got " +
                std::to_string(o.animation.durationCentiseconds / 100) + "." +
                std::to_string(o.animation.durationCentiseconds / 10 % 10) +
                std::to_string(o.animation.durationCentiseconds % 10);
     }},
    {[](const Given& g, const RenderOptions& o) {
         // The product is in hundredths of a frame, so the limit of 10000 frames is 1,000,000. It
         // is computed in 64 bits like the count in Filled. The message reports the frame count
         // that Filled already rounded.
         return o.animation.kind == AnimationKind::Draw && g.durationCs &&
                std::int64_t{*g.durationCs} * o.animation.fps > 10000 * std::int64_t{100};
     },
     "",
     [](const Given&, const RenderOptions& o) {
         return "--duration times --fps must be at most 10000 frames, got " +
                std::to_string(o.animation.frames) + " frames";
     }},
    {[](const Given&, const RenderOptions& o) { return o.animated() && o.printName; },
     "--name cannot be used with --animate"},
    {[](const Given& g, const RenderOptions& o) { return !Series(o) && g.outDir; },
     "--out-dir needs --series; a single picture goes where -o says"},
    {[](const Given& g, const RenderOptions& o) { return o.printName && (g.output || o.info); }, "",
     [](const Given& g, const RenderOptions&) {
         // -o is named ahead of --info when both are given.
         return std::string(g.output ? "-o" : "--info") + " cannot be used with --name, which draws nothing";
     }},
    {[](const Given&, const RenderOptions& o) { return o.toStandardOutput() && o.info; },
     "--info cannot be used with -o -, which gives standard output to the picture"},
    {[](const Given& g, const RenderOptions& o) {
         // This is the case where FormatOf fell back to bmp for an unknown extension. The rule
         // runs before the format rules below, so the user is asked for a format rather than told
         // that bmp is wrong.
         return !g.format && !o.output.empty() && !o.toStandardOutput() && !FormatOfPath(o.output);
     },
     "",
     [](const Given&, const RenderOptions& o) { return FormatNeededMessage(o.output, o.animated()); }},
    {[](const Given& g, const RenderOptions& o) {
         const std::optional<PictureFormat> named = FormatOfPath(o.output);
         // Only a known extension can disagree; an unknown one with --format is accepted, and
         // --format decides.
         return g.format && !o.output.empty() && !o.toStandardOutput() && named && *named != *g.format;
     },
     "",
     [](const Given& g, const RenderOptions& o) {
         return "--format " + NameOf(*g.format) + " disagrees with -o " + Shown(o.output) + ", a name of a " +
                NameOf(*FormatOfPath(o.output)) + " picture";
     }},
    {[](const Given& g, const RenderOptions& o) { return !g.format && o.toStandardOutput(); }, "",
     [](const Given&, const RenderOptions& o) {
         // The value is empty, so the message ends with Shown of empty text after "got".
         return MustBe("--format", "given with -o - (" + std::string(FormatNamesText(o.animated())) + ")", "");
     }},
    {[](const Given&, const RenderOptions& o) { return o.animated() && !InfoOf(o.format).animated; }, "",
     [](const Given&, const RenderOptions& o) {
         // The rules above leave the format as either the one given or the one the extension
         // names.
         return "--animate needs gif, webp, mp4 or webm output (-o FILE.gif, FILE.webp, FILE.mp4 or FILE.webm, or "
                "--format), got " +
                NameOf(o.format) + " output";
     }},
    {[](const Given&, const RenderOptions& o) { return o.plot && !InfoOf(o.format).plotter; }, "",
     [](const Given&, const RenderOptions& o) {
         return "--plot needs svg or hpgl output (-o FILE.svg, FILE.hpgl or FILE.plt, or --format), got " +
                NameOf(o.format) + " output";
     }},
    {[](const Given&, const RenderOptions& o) { return !o.plot && !o.animated() && !InfoOf(o.format).picture && !InfoOf(o.format).animated; }, "",
     [](const Given&, const RenderOptions& o) {
         return NameOf(o.format) + " output needs --plot; a still picture is " + std::string(FormatNamesText());
     }},
    {[](const Given&, const RenderOptions& o) { return !o.animated() && InfoOf(o.format).animated; }, "",
     [](const Given&, const RenderOptions& o) {
         return NameOf(o.format) + " output needs --animate draw, hole or colour; a still picture is " +
                std::string(FormatNamesText());
     }},
    {[](const Given&, const RenderOptions& o) {
         // Applies to webp stills as well as webp animations; the longer side decides.
         return o.format == PictureFormat::Webp && std::max(o.size.width, o.size.height) > kLargestWebpSide;
     },
     "",
     [](const Given&, const RenderOptions& o) {
         return "--size must be at most " + std::to_string(kLargestWebpSide) + " on a side for webp output, got " +
                std::to_string(o.size.width) + "x" + std::to_string(o.size.height);
     }},
    {[](const Given&, const RenderOptions& o) {
         return InfoOf(o.format).video && std::max(o.size.width, o.size.height) > kLargestVideoSide;
     },
     "",
     [](const Given&, const RenderOptions& o) {
         return "--size must be at most " + std::to_string(kLargestVideoSide) + " on a side for " + NameOf(o.format) +
                " output, got " + std::to_string(o.size.width) + "x" + std::to_string(o.size.height);
     }},
    {[](const Given& g, const RenderOptions& o) {
         // Only --bmp-depth typed on the line is checked; a depth from a settings file is ignored
         // for other formats.
         return Told(g, g.bmpDepth, "--bmp-depth") && o.format != PictureFormat::Bmp;
     },
     "",
     [](const Given&, const RenderOptions& o) { return "--bmp-depth needs BMP output, got " + NameOf(o.format) + " output"; }},
    {[](const Given& g, const RenderOptions& o) {
         // Unlike --bmp-depth, a compression from any source counts here.
         return g.compression && o.format != PictureFormat::Png && o.format != PictureFormat::Webp;
     },
     "",
     [](const Given&, const RenderOptions& o) {
         return "--compression needs png or webp output, got " + NameOf(o.format) + " output";
     }},
    {[](const Given& g, const RenderOptions& o) {
         // This rule is last, so any more specific complaint comes first. It holds when nothing
         // would be done at all: no series, no -o, no --name, --info, --batch or --list-samples.
         return !Series(o) && o.output.empty() && !o.printName && !o.info && !g.batch && !g.listSamples;
     },
     "",
     [](const Given&, const RenderOptions&) { return MustBe("-o", "given: a file name, or - for standard output", ""); }},
};

} // namespace

ParseResult Resolve(const Given& given)
{
    // The options stay filled even when a rule is broken. The error stays empty when every rule is
    // kept.
    ParseResult result{Filled(given), {}};
    for (const Rule& rule : kRules) {
        if (rule.broken(given, result.options)) {
            result.error = rule.complaint ? rule.complaint(given, result.options) : std::string(rule.text);
            // Only the first broken rule is reported, in kRules' order.
            break;
        }
    }
    return result;
}

std::string MustBe(std::string_view name, std::string_view allowed, std::string_view value)
{
    // An empty value still prints "got" followed by what Shown makes of the empty text.
    return std::string(name) + " must be " + std::string(allowed) + ", got " + Shown(value);
}

} // namespace gyr::cli
