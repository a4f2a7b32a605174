// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PictureWriters.h"

#include "cli/FixedPenSurface.h"
#include "output/BmpEncoder.h"
#include "output/PngEncoder.h"
#include "cli/OutputError.h"
#include "output/SvgPicture.h"
#include "render/DrawFigure.h"
#include "surface/PixelBuffer.h"

#include <stdexcept>

namespace gyr::cli {
namespace {

RowProgress RowsOf(const PictureJob& job)
{
    // The callback refers to the job's Progress object itself, so it works only while that
    // Progress lives. Each row count the encoder reports becomes a part(done, total) call on the
    // current phase.
    return [&progress = job.progress](std::int32_t done, std::int32_t total) { progress.part(done, total); };
}

void WriteBmpPicture(const PictureJob& job, ByteSink& out)
{
    // The whole picture is drawn before encoding begins, so the bar shows the drawing stage first
    // and then the rows being encoded.
    WriteBmp(DrawPixelPicture(job), job.bmpDepth, out, {}, RowsOf(job));
}

void WritePngPicture(const PictureJob& job, ByteSink& out)
{
    WritePng(DrawPixelPicture(job), out, RowsOf(job), job.compression, job.settings);
}

// A figure too large for SVG viewers is refused before anything is written.
void WriteSvgPicture(const PictureJob& job, ByteSink& out)
{
    // The stage is set before the writer runs, so the drawing phase gets its own clock and its
    // fraction comes from the tracer's counters.
    job.progress.stage(job.label + ": drawing");
    try {
        gyr::WriteSvgPicture(out, {job.size.width, job.size.height, job.title, job.services.textWidth, job.settings},
                             [&](Surface& surface) { DrawPicture(surface, job); });
    } catch (const SvgTooLarge& e) {
        // Rethrown as OutputError, which Run reports with the can't-write exit status rather than
        // as a failed figure.
        throw OutputError("the SVG picture would hold " + std::to_string(e.elements()) + " elements, more than the " +
                          std::to_string(kMostSvgElements) +
                          " that SVG viewers open; write it as PDF or PNG, or with a smaller --slow");
    }
}

// The figure is recorded, then the page put together and written.
void WritePdfPicture(const PictureJob& job, ByteSink& out)
{
    // When writePdf is empty this throws logic_error, which Run reports as a failed figure and not
    // as an output error.
    if (!job.services.writePdf)
        throw std::logic_error("PDF pictures need Qt's PDF writer");
    job.progress.stage(job.label + ": drawing");
    job.services.writePdf(out, {job.size.width, job.size.height, job.title, job.settings}, [&](Surface& surface) {
        DrawPicture(surface, job);
        // Runs inside the drawing callback once the figure is drawn, so the rest of the writePdf
        // call is shown under the writing stage.
        job.progress.stage(job.label + ": writing");
    });
}

using Writer = void (*)(const PictureJob&, ByteSink&);

struct WriterEntry {
    PictureFormat format;
    Writer write;
};

// WritePicture scans this table in order. Any format not listed here, such as Gif or Webp, falls
// through to the logic_error.
constexpr WriterEntry kWriters[] = {
    {PictureFormat::Bmp, WriteBmpPicture},
    {PictureFormat::Png, WritePngPicture},
    {PictureFormat::Svg, WriteSvgPicture},
    {PictureFormat::Pdf, WritePdfPicture},
};

} // namespace

void DrawPicture(Surface& surface, const PictureJob& job, const CurveTracer& tracer)
{
    // A positive width wraps the surface in FixedPenSurface, so strokes use that width. Zero or a
    // negative width draws on the surface unchanged.
    if (job.penWidth > 0) {
        FixedPenSurface pen(surface, job.penWidth);
        DrawFigureOn(pen, job.size.width, job.size.height, job.background, job.figure, tracer);
    } else {
        DrawFigureOn(surface, job.size.width, job.size.height, job.background, job.figure, tracer);
    }
}

void DrawPicture(Surface& surface, const PictureJob& job)
{
    // measureBox is set only when stats are given, so the tracer keeps a box only when --info
    // asked for one. The tracer also counts into the current phase's TraceProgress, which feeds
    // the bar.
    DrawPicture(surface, job, FastTracerWith({.stats = job.stats, .measureBox = job.stats != nullptr, .progress = &job.progress.trace()}));
}

PixelBuffer DrawPixelPicture(const PictureJob& job)
{
    job.progress.stage(job.label + ": drawing");
    // The buffer starts white whatever the job's background is. job.background is passed on to
    // DrawFigureOn.
    PixelBuffer picture(job.size.width, job.size.height, kWhite);
    PixelSurface surface(picture, job.services.pixelText);
    DrawPicture(surface, job);
    // Set before returning, so the encoder's time is shown under the writing stage.
    job.progress.stage(job.label + ": writing");
    return picture;
}

PictureJob WithFigure(const PictureJob& job, const FigureSettings& figure, std::string label)
{
    // stats is set to null, so a derived job never writes into the statistics the first job was
    // filling.
    return {.figure = figure,
            .size = job.size,
            .background = job.background,
            .bmpDepth = job.bmpDepth,
            .penWidth = job.penWidth,
            .format = job.format,
            .compression = job.compression,
            .title = job.title,
            .settings = job.settings,
            .label = std::move(label),
            .services = job.services,
            .progress = job.progress,
            .stats = nullptr};
}

void WritePicture(const PictureJob& job, ByteSink& out)
{
    // The first entry whose format matches runs, and its return ends the call. Only a format with
    // no entry gets past the loop.
    for (const WriterEntry& entry : kWriters)
        if (entry.format == job.format)
            return entry.write(job, out);
    throw std::logic_error("a picture format without its writer");
}

} // namespace gyr::cli
