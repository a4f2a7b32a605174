// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Render.h"

#include "cli/Animation.h"
#include "cli/Info.h"
#include "cli/OutputError.h"
#include "cli/OutputFiles.h"
#include "cli/PictureWriters.h"
#include "cli/PlotWriters.h"
#include "cli/SampleList.h"
#include "cli/ShownText.h"
#include "cli/SeriesPictures.h"
#include "cli/SettingsJson.h"
#include "cli/TraceBounds.h"
#include "output/PictureName.h"
#include "output/SeriesNames.h"
#include "system/Errors.h"
#include "system/Workers.h"

#include <chrono>
#include <new>
#include <vector>

namespace gyr::cli {
namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
constexpr std::uint64_t kLargeAnimationBytes = 5 * kMiB;

std::string SizeText(const PictureSize& size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// Whole pictures a format holds at once: an animation keeps the frame
// before beside the one being drawn, and a WebP animation, beside the one
// being drawn, the picture shown so far and the rectangles being encoded,
// up to one a thread (AnimationWriter.h, WebpAnimation.h).
int PicturesHeld(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Gif:
        return 3;
    case PictureFormat::Webp:
        // Grows with the worker count. With 8 worker threads, a WebP animation counts as 10
        // pictures.
        return 2 + WorkerThreads();
    case PictureFormat::Mp4:
    case PictureFormat::Webm:
        // The encoders keep dozens of frames to look ahead, in YUV at a
        // third of a picture's bytes or more.
        return 20;
    // BMP, PNG and every other format not listed count one picture. The count matters only for
    // pixel formats, since CheckMemoryFor asks nothing of the others.
    default:
        return 1;
    }
}

// A pixel picture the machine cannot hold is refused before any work.
void CheckMemoryFor(const RenderOptions& options, const RenderServices& services)
{
    // A plot run is checked only against PlotBytes and then returns, whatever its format, because
    // it holds no pixel picture.
    if (options.plot && services.availableMemory) {
        const std::uint64_t needed = PlotBytes(options.figure);
        const std::optional<std::uint64_t> available = services.availableMemory();
        // An unknown amount (nullopt) lets the run go ahead. Needed MiB round up and available MiB
        // round down, so 1.2 MiB needed is shown as 2.
        if (available && needed > *available)
            throw OutputError("--slow must leave the plotter drawing within the memory available (" +
                              std::to_string(*available / kMiB) + " MiB), got " + std::to_string(options.figure.slow) +
                              ", which needs " + std::to_string((needed + kMiB - 1) / kMiB) + " MiB");
        return;
    }
    if (!InfoOf(options.format).pixels || !services.availableMemory)
        return;
    // The need is width × height pixels times the pictures held. A GIF at 4000x3000, for example,
    // is counted as three such pictures.
    const std::uint64_t needed = PixelPicturesBytes(options.size.width, options.size.height, PicturesHeld(options.format));
    const std::optional<std::uint64_t> available = services.availableMemory();
    if (available && needed > *available)
        throw OutputError("--size must fit in the memory available (" + std::to_string(*available / kMiB) +
                          " MiB), got " + SizeText(options.size) + ", which needs " +
                          std::to_string((needed + kMiB - 1) / kMiB) + " MiB");
}

std::vector<SeriesPicture> SeriesOf(const RenderOptions& options)
{
    return SeriesPicturesOf(options.figure, options.series);
}

std::string SeriesNameOf(const SeriesPicture& picture, PictureFormat format)
{
    return SeriesFileName(PictureFileNameOf(picture.figure), picture.index,
                          InfoOf(format).extension);
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    // "." gives bare names, and a folder already ending in '/' gets no second slash: "out/" with
    // "a.png" gives "out/a.png".
    if (folder == ".")
        return name;
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One command-line run. operator() picks the mode, and every exception from any mode ends in
// fail(). Run keeps references to the options, services and console, and its own Progress starts
// the ticker as soon as Run is constructed.
class Run {
public:
    // The progress line is shown only when standard error is a terminal and quiet is off.
    Run(const RenderOptions& options, const RenderServices& services, Console& console)
        : options_(options), services_(services), console_(console),
          progress_(console.err, console.errIsTerminal && !options.quiet, console.errColumns)
    {
    }

    int operator()()
    {
        try {
            // The modes are checked in order: listSamples wins over printName, which wins over a
            // series, and single() runs only when none of them is set.
            if (options_.listSamples)
                return listSamples();
            if (options_.printName)
                return printNames();
            if (options_.series != SeriesKind::None)
                return series();
            return single();
        } catch (const OutputError& e) {
            return fail(e.what(), kExitCannotWrite);
        } catch (const PlatformError& e) {
            return fail(e.what(), kExitFigureFailed);
        } catch (const std::bad_alloc&) {
            return fail("not enough memory for " + MemoryUseText(options_), kExitCannotWrite);
        } catch (const std::exception& e) {
            return fail(e.what(), kExitFigureFailed);
        }
    }

private:
    int fail(const std::string& message, int status)
    {
        // The progress line is taken away first, so the error starts on a clean line.
        progress_.clear();
        console_.err << ErrorLine(message) << '\n' << std::flush;
        return status;
    }

    int listSamples()
    {
        console_.out << (options_.info ? SampleListJson() : SampleListTable()) << std::flush;
        return kExitDone;
    }

    int printNames()
    {
        if (options_.series == SeriesKind::None) {
            console_.out << PictureNameOf(options_.figure, options_.format) << '\n';
        } else {
            for (const SeriesPicture& picture : SeriesOf(options_))
                console_.out << SeriesNameOf(picture, options_.format) << '\n';
        }
        console_.out << std::flush;
        return kExitDone;
    }

    PictureJob jobFor(const FigureSettings& figure, std::string label, FastTraceStats* stats)
    {
        const std::string name = PictureFileNameOf(figure);
        // The title and settings text are built per figure, so each series picture carries its own
        // settings.
        return {.figure = figure,
                .size = options_.size,
                .background = options_.background,
                .bmpDepth = options_.bmpDepth,
                .penWidth = options_.penWidth,
                .format = options_.format,
                .compression = options_.compression,
                .title = "Gyrandel (3 Gears) " + SplitPart(name, ".", "-"),
                .settings = SettingsJson(options_, figure),
                .label = std::move(label),
                .services = services_,
                .progress = progress_,
                .stats = stats};
    }

    void startDrawing()
    {
        // services_.start runs at most once per Run, just before the first picture is drawn, not
        // once per series picture.
        if (services_.start && !started_) {
            services_.start();
            started_ = true;
        }
    }

    // The box of the points the drawing visited, from the tracer when it
    // could tell it exactly; else traced again, every point exact.
    PointBox boxOf(const FigureSettings& figure, const FastTraceStats& drawn, const std::string& label)
    {
        if (drawn.exactBox)
            return drawn.box;
        return boundsOf(figure, label);
    }

    // The figure traced once more, for --info after a picture.
    PointBox boundsOf(const FigureSettings& figure, const std::string& label)
    {
        progress_.stage(label + ": measuring");
        BoundsSurface bounds;
        // A fresh job with null stats, so this measuring pass never writes into the statistics of
        // the picture just drawn.
        DrawPicture(bounds, jobFor(figure, label, nullptr));
        return bounds.box();
    }

    int single()
    {
        CheckMemoryFor(options_, services_);
        std::optional<OutputFile> file;
        ByteSink* out = nullptr;
        // "-o -" writes to standard output but never to a terminal. With no output name and no
        // standard output, out stays null and the run only traces.
        if (options_.toStandardOutput()) {
            if (console_.outIsTerminal)
                throw OutputError("-o - must go to a file or a pipe, got a terminal as standard output");
            out = &console_.pictureOut;
        } else if (!options_.output.empty()) {
            // The file is opened before drawing but committed only after a complete write.
            file.emplace(options_.output, CheckOutputFile(options_.output));
            out = &*file;
        }

        PictureInfo info{.figure = options_.figure,
                         .settings = SettingsJson(options_, options_.figure),
                         .format = options_.format,
                         .name = PictureNameOf(options_.figure, options_.format)};
        startDrawing();
        const auto start = std::chrono::steady_clock::now();
        // The label is the output path when writing, and otherwise the name the picture would be
        // given.
        const std::string label = out ? options_.output : info.name;
        // The tracer's statistics and box only when --info will tell them.
        const PictureJob job = jobFor(options_.figure, label, options_.info ? &info.stats : nullptr);
        std::uint64_t animationBytes = 0;
        // A plot run comes first and works even with no out, in which case it only measures.
        // Animations and single pictures need out. Without out, a non-plot run traces into
        // BoundsSurface to get the box for --info.
        if (options_.plot) {
            info.plot = WritePlot(job, options_.plotSettings, out);
        } else if (out && options_.animated()) {
            animationBytes = WriteAnimation(job, options_.animation, *out);
        } else if (out) {
            WritePicture(job, *out);
        } else {
            progress_.stage(label + ": tracing");
            BoundsSurface bounds;
            DrawPicture(bounds, job);
            info.box = bounds.box();
        }
        // Reached only when the writing above returned normally. An exception skips the commit.
        if (file)
            file->commit();
        // The seconds cover drawing and writing but not the later measuring pass for --info.
        info.seconds = SecondsSince(start);
        progress_.clear();
        noteLargeAnimation(animationBytes);

        if (options_.info) {
            if (out)
                info.file = options_.output;
            // A plotter drawing has no picture to bound.
            if (out && !options_.plot)
                info.box = boxOf(options_.figure, info.stats, label);
            progress_.clear();
            console_.out << InfoJson(info) << '\n' << std::flush;
        }
        // clear() does nothing when no line is shown, so calling it again here only matters if a
        // line was drawn since.
        progress_.clear();
        return kExitDone;
    }

    // Like the window's series panel: the pictures in order, each under its
    // numbered name, never replacing a file; a taken name is found before
    // anything is drawn.
    int series()
    {
        CheckMemoryFor(options_, services_);
        // Both the folder and every planned name are checked before the loop draws anything.
        CheckOutputFolder(options_.outDir, "--out-dir", options_.outDir);
        const std::vector<SeriesPicture> pictures = SeriesOf(options_);
        std::vector<std::string> paths;
        for (const SeriesPicture& picture : pictures)
            paths.push_back(JoinPath(options_.outDir, SeriesNameOf(picture, options_.format)));
        CheckSeriesNames(options_.outDir, paths);
        std::vector<std::string> infos;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const SeriesPicture& picture = pictures[i];
            const std::string& path = paths[i];
            const std::string name = SeriesNameOf(picture, options_.format);
            PictureInfo info{.figure = picture.figure,
                             .settings = SettingsJson(options_, picture.figure),
                             .format = options_.format,
                             .name = name,
                             .file = path};
            // Numbered from 1 relative to the first picture's index: indices 4, 5, 6 give the
            // labels 1/3, 2/3 and 3/3.
            const std::string label = std::to_string(picture.index + 1 - pictures.front().index) + "/" +
                                      std::to_string(pictures.size()) + " " + name;
            const auto start = std::chrono::steady_clock::now();
            OutputFile file(path, OutputKind::File, ExistingFile::Keep);
            startDrawing();
            WritePicture(jobFor(picture.figure, label, options_.info ? &info.stats : nullptr), file);
            // Each picture is committed before the next one is opened.
            file.commit();
            info.seconds = SecondsSince(start);
            // The per-picture JSON is collected here and printed as one array only after every
            // picture is done.
            if (options_.info) {
                info.box = boxOf(picture.figure, info.stats, label);
                infos.push_back(InfoJson(info));
            }
        }
        progress_.clear();
        if (options_.info) {
            console_.out << "[";
            // Each entry after the first is preceded by a comma, a newline and a space, giving
            // "[a,\n b]".
            for (std::size_t i = 0; i < infos.size(); ++i)
                console_.out << (i ? ",\n " : "") << infos[i];
            console_.out << "]\n" << std::flush;
        }
        return kExitDone;
    }

    // Many sites and chat programs take files of a few MiB at most; an
    // animation larger than that is told of, unless its size was limited
    // on purpose.
    void noteLargeAnimation(std::uint64_t bytes)
    {
        // The note appears only above 5 MiB, only when no maximum size was set, and only when
        // quiet is off.
        if (bytes <= kLargeAnimationBytes || options_.animation.maxBytes > 0 || options_.quiet)
            return;
        // Tenths of a MiB, rounded to nearest: 5,400,000 bytes gives 51 tenths, printed as "5.1".
        const std::uint64_t tenths = (bytes * 10 + kMiB / 2) / kMiB;
        console_.err << ErrorLine("note: " + Shown(options_.output) + " is " + std::to_string(tenths / 10) + "." +
                                  std::to_string(tenths % 10) +
                                  " MiB; fewer --frames or a smaller --size make it smaller, and --max-size "
                                  "stops a larger file")
                     << '\n'
                     << std::flush;
    }

    const RenderOptions& options_;
    const RenderServices& services_;
    Console& console_;
    Progress progress_;
    bool started_ = false;
};

} // namespace

int RunRender(const RenderOptions& options, const RenderServices& services, Console& console)
{
    // The Run is a temporary, so when the call returns its Progress stops the ticker and clears
    // any line still shown.
    return Run(options, services, console)();
}

std::string PictureNameOf(const FigureSettings& figure, PictureFormat format)
{
    return SplitPart(PictureFileNameOf(figure), ".", "-") + std::string(InfoOf(format).extension);
}

} // namespace gyr::cli
