// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PictureWriters.h"

#include "output/BmpEncoder.h"
#include "output/PngEncoder.h"
#include "output/SvgSurface.h"
#include "render/DrawFigure.h"
#include "surface/PixelBuffer.h"

#include <stdexcept>

namespace gyr::cli {
namespace {

RowProgress RowsOf(const PictureJob& job)
{
    return [&progress = job.progress](std::int32_t done, std::int32_t total) { progress.part(done, total); };
}

void WriteBmpPicture(const PictureJob& job, ByteSink& out)
{
    WriteBmp(DrawPixelPicture(job), job.bmpDepth, out, {}, RowsOf(job));
}

void WritePngPicture(const PictureJob& job, ByteSink& out)
{
    WritePng(DrawPixelPicture(job), out, RowsOf(job), job.settings);
}

// The picture is written as it is drawn.
void WriteSvgPicture(const PictureJob& job, ByteSink& out)
{
    job.progress.stage(job.label + ": drawing");
    SvgSurface surface(out, job.size.width, job.size.height, kWhite, job.services.textWidth, job.title, job.settings);
    DrawPicture(surface, job);
    surface.finish();
}

// The figure is recorded, then the page put together and written.
void WritePdfPicture(const PictureJob& job, ByteSink& out)
{
    if (!job.services.writePdf)
        throw std::logic_error("PDF pictures need Qt's PDF writer");
    job.progress.stage(job.label + ": drawing");
    job.services.writePdf(out, {job.size.width, job.size.height, job.title, job.settings}, [&](Surface& surface) {
        DrawPicture(surface, job);
        job.progress.stage(job.label + ": writing");
    });
}

using Writer = void (*)(const PictureJob&, ByteSink&);

struct WriterEntry {
    PictureFormat format;
    Writer write;
};

constexpr WriterEntry kWriters[] = {
    {PictureFormat::Bmp, WriteBmpPicture},
    {PictureFormat::Png, WritePngPicture},
    {PictureFormat::Svg, WriteSvgPicture},
    {PictureFormat::Pdf, WritePdfPicture},
};

} // namespace

void DrawPicture(Surface& surface, const PictureJob& job)
{
    DrawFigureOn(surface, job.size.width, job.size.height, job.background, job.figure,
                 FastTracerWith({.stats = job.stats, .progress = &job.progress.trace()}));
}

PixelBuffer DrawPixelPicture(const PictureJob& job)
{
    job.progress.stage(job.label + ": drawing");
    PixelBuffer picture(job.size.width, job.size.height, kWhite);
    PixelSurface surface(picture, job.services.pixelText);
    DrawPicture(surface, job);
    job.progress.stage(job.label + ": writing");
    return picture;
}

PictureJob WithFigure(const PictureJob& job, const FigureSettings& figure, std::string label)
{
    return {.figure = figure,
            .size = job.size,
            .background = job.background,
            .bmpDepth = job.bmpDepth,
            .format = job.format,
            .title = job.title,
            .settings = job.settings,
            .label = std::move(label),
            .services = job.services,
            .progress = job.progress,
            .stats = nullptr};
}

void WritePicture(const PictureJob& job, ByteSink& out)
{
    for (const WriterEntry& entry : kWriters)
        if (entry.format == job.format)
            return entry.write(job, out);
    throw std::logic_error("a picture format without its writer");
}

} // namespace gyr::cli
