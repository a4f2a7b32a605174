// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Animation.h"

#include "cli/SegmentTap.h"
#include "cli/SeriesPictures.h"
#include "cli/TraceBounds.h"
#include "output/GifAnimation.h"
#include "output/WebpAnimation.h"
#include "render/DrawFigure.h"

#include <stdexcept>
#include <string>

namespace gyr::cli {
namespace {

std::string Counted(std::size_t done, std::size_t total)
{
    return std::to_string(done) + "/" + std::to_string(total);
}

// The pen drawing the figure: the figure drawn once, the frames taken at
// their marks as it goes.
void WriteDrawing(const PictureJob& job, const AnimationSettings& animation, AnimationWriter& writer)
{
    // The segments the drawing will draw, counted by tracing it once on a
    // surface that paints nothing (a small part of the drawing's time).
    BoundsSurface nothing;
    SegmentTap counter(nothing);
    job.progress.stage(job.label + ": tracing");
    DrawPicture(counter, job);

    const std::int32_t frames = animation.frames;
    PixelBuffer picture(job.size.width, job.size.height, kWhite);
    PixelSurface pixels(picture, job.services.pixelText);
    std::int32_t done = 0;
    const auto takeFrame = [&] {
        writer.addFrame(picture, FrameEnd(done, frames, animation));
        ++done;
        job.progress.part(done, frames);
    };
    SegmentTap tap(pixels, DrawingFrameMarks(counter.segments(), frames), [&](std::size_t) { takeFrame(); });
    job.progress.stage(job.label + ": drawing " + std::to_string(frames) + " frames");
    DrawPicture(tap, job);
    // Marks a drawing never reached (none, as it draws what was counted)
    // would be frames showing nothing new.
    while (done < frames - 1)
        takeFrame();
    takeFrame();  // the finished picture, legend included
}

// The series' pictures as the frames of a loop.
void WriteSeriesLoop(const PictureJob& job, const AnimationSettings& animation, AnimationWriter& writer)
{
    const SeriesKind kind =
        animation.kind == AnimationKind::PenHole ? SeriesKind::PenHole : SeriesKind::ColourPosition;
    const std::vector<SeriesPicture> pictures = SeriesPicturesOf(job.figure, kind);
    const auto count = static_cast<std::int32_t>(pictures.size());
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string label = job.label + " frame " + Counted(static_cast<std::size_t>(i) + 1, pictures.size());
        const PixelBuffer picture = DrawPixelPicture(WithFigure(job, pictures[static_cast<std::size_t>(i)].figure, label));
        writer.addFrame(picture, FrameEnd(i, count, animation));
    }
}

} // namespace

AnimationTime FrameEnd(std::int32_t frame, std::int32_t count, const AnimationSettings& animation)
{
    // In hundredths of a frame time: (frame + 1) / fps + hold / 100.
    const bool held = animation.kind == AnimationKind::Draw && frame == count - 1;
    const std::int64_t hold = held ? animation.holdCentiseconds : 0;
    return {(std::int64_t{frame} + 1) * 100 + hold * animation.fps, std::int64_t{100} * animation.fps};
}

std::vector<std::int64_t> DrawingFrameMarks(std::int64_t segments, std::int32_t frames)
{
    std::vector<std::int64_t> marks;
    for (std::int32_t k = 1; k < frames; ++k)
        marks.push_back((k * segments + frames - 1) / frames);
    return marks;
}

std::unique_ptr<AnimationWriter> MakeAnimationWriter(const PictureJob& job, ByteSink& out)
{
    switch (job.format) {
    case PictureFormat::Gif:
        return std::make_unique<GifAnimationWriter>(out, job.size.width, job.size.height, job.settings);
    case PictureFormat::Webp:
        return std::make_unique<WebpAnimationWriter>(out, job.size.width, job.size.height,
                                                     BackgroundColour(job.background), job.settings);
    default:
        throw std::logic_error("an animation format without its writer");
    }
}

void WriteAnimation(const PictureJob& job, const AnimationSettings& animation, ByteSink& out)
{
    const std::unique_ptr<AnimationWriter> writer = MakeAnimationWriter(job, out);
    if (animation.kind == AnimationKind::Draw)
        WriteDrawing(job, animation, *writer);
    else
        WriteSeriesLoop(job, animation, *writer);
    job.progress.stage(job.label + ": writing");
    writer->finish();
}

} // namespace gyr::cli
