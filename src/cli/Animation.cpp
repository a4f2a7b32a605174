// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Animation.h"

#include "cli/OutputError.h"
#include "cli/Pace.h"
#include "cli/SegmentTap.h"
#include "cli/SeriesPictures.h"
#include "cli/TraceBounds.h"
#include "output/GifAnimation.h"
#include "output/VideoAnimation.h"
#include "output/WebpAnimation.h"
#include "render/DrawFigure.h"
#include "render/DrawnPoints.h"
#include "render/GearPicture.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

namespace gyr::cli {
namespace {

// Progress text of the form "3/20".
std::string Counted(std::size_t done, std::size_t total)
{
    return std::to_string(done) + "/" + std::to_string(total);
}

// The sink of the file, counting its bytes and stopping at the largest
// size allowed.
class CountingSink final : public ByteSink {
public:
    // A largest size of 0 means no limit; the check in write only applies when most_ is above 0.
    CountingSink(ByteSink& out, std::uint64_t most) : out_(out), most_(most) {}

    void write(std::span<const std::uint8_t> bytes) override
    {
        // Checked before the bytes go out, so the file never grows past the limit; a write that
        // lands exactly on it passes. With most_ 1000 and 990 written, 10 bytes pass and 11 throw.
        if (most_ > 0 && written_ + bytes.size() > most_)
            throw OutputError("--max-size " + std::to_string(most_) +
                              " bytes is too small for this animation; fewer --frames, a smaller --size or "
                              "a shorter --duration make a smaller file");
        out_.write(bytes);
        // Counted only once out_.write has returned, so bytes of a write that threw are not
        // counted.
        written_ += bytes.size();
    }
    std::uint64_t written() const noexcept { return written_; }

private:
    ByteSink& out_;
    std::uint64_t most_;
    std::uint64_t written_ = 0;
};

// True when every pixel is the colour, fully opaque: the colour is compared with 0xFF alpha added,
// so the same colour at any other alpha counts as different. It reads width × height values from
// data().
bool ShowsOnly(const PixelBuffer& picture, Colour colour)
{
    const std::size_t size = static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height());
    const std::uint32_t value = 0xFF000000u | colour;
    return std::all_of(picture.data(), picture.data() + size, [&](std::uint32_t p) { return p == value; });
}

// The figure as the drawing prepared it, and how its curve is drawn.
struct TracedFigure {
    // Stays false when DrawPicture never calls the figure's callback; the figure and drawn points
    // are then default.
    bool traced = false;  // false: the figure has no step to draw
    Figure figure;
    DrawnPoints drawn;
};

// The pen drawing the figure: the figure drawn once, the frames taken at
// their marks as it goes.
void WriteDrawing(const PictureJob& job, const AnimationSettings& animation, AnimationWriter& writer)
{
    // Traced once without painting, to count the points and keep the figure.
    job.progress.stage(job.label + ": tracing");
    // The first pass draws onto a BoundsSurface, and the callback copies the figure and counts its
    // drawn points with the reach of the surface's pen width, in place of drawing the curve.
    TracedFigure traced;
    BoundsSurface nothing;
    DrawPicture(nothing, job, [&](const Figure& fig, Surface& surface, const FigureControls&) {
        traced = {true, fig, CountDrawnPoints(fig, PaintReach(fig.width, fig.height, surface.penWidth()))};
    });

    const std::int32_t frames = animation.frames;
    // The marks come from the pace and the counted points; an untraced figure passes 0 cycles.
    const std::vector<std::int64_t> marks =
        DrawingFrameMarks(traced.drawn, frames, animation.pace, traced.traced ? traced.figure.cycleCount : 0);
    std::vector<std::int64_t> steps;
    // Steps are found only when gears are to be shown and the figure was traced; otherwise steps
    // stays empty and no frame draws gears.
    if (animation.showGears && traced.traced)
        steps = StepsOfDrawnPoints(traced.figure, marks);

    const Colour background = BackgroundColour(job.background);
    PixelBuffer picture(job.size.width, job.size.height, background);
    PixelSurface pixels(picture, job.services.pixelText);
    const GearStyle style = GearStyleFor(job.background, job.size.height);
    // The frames dropped at the start are taken off the total, so the count shown and the timing
    // start with the first frame written.
    std::int32_t left = 0;  // frames left out before the figure shows
    std::int32_t done = 0;
    // mark: the frame ending at that mark; none: the finished picture.
    const auto takeFrame = [&](std::optional<std::size_t> mark) {
        // Only frames at a mark are dropped, and only before the first frame is written: once one
        // frame is out, later frames are written even if blank, and the finished picture is always
        // written, so an animation holds at least one frame.
        if (done == 0 && mark && ShowsOnly(picture, background)) {
            ++left;
            return;
        }
        // Frames still to be written in all: with 100 frames and 3 dropped, count is 97 and the
        // first frame written is frame 0 of 97.
        const std::int32_t count = frames - left;
        // Constructed over picture before addFrame and destroyed when the lambda returns, after
        // the frame is added; the finished picture has no mark and so never gets gears.
        std::optional<GearPicture> gears;
        if (mark && *mark < steps.size())
            gears.emplace(picture, GearTrainAt(traced.figure, steps[*mark]), style);
        writer.addFrame(picture, FrameEnd(done, count, animation));
        ++done;
        job.progress.retitle(job.label + ": drawing frame " + std::to_string(done) + "/" + std::to_string(count));
        job.progress.part(done, count);
    };
    // The tap passes the drawing on to pixels and calls back as it reaches each mark, so frames
    // are taken mid-drawing in step order.
    SegmentTap tap(pixels, marks, [&](std::size_t mark) { takeFrame(mark); });
    job.progress.stage(job.label + ": drawing frame 0/" + std::to_string(frames));
    DrawPicture(tap, job);
    // Marks the drawing never reached (none, as it draws what was counted)
    // would be frames showing nothing new.
    for (std::size_t mark = tap.nextMark(); mark < marks.size(); ++mark)
        takeFrame(mark);
    takeFrame(std::nullopt);  // the finished picture, legend included
}

// One picture of a loop, drawn as the series draws it, and its figure.
PixelBuffer DrawLoopPicture(const PictureJob& job, TracedFigure& traced)
{
    job.progress.stage(job.label + ": drawing");
    PixelBuffer picture(job.size.width, job.size.height, kWhite);
    PixelSurface surface(picture, job.services.pixelText);
    // The callback keeps a copy of the figure for the gears and draws its curve with TraceFast.
    DrawPicture(surface, job, [&](const Figure& fig, Surface& on, const FigureControls& controls) {
        traced.traced = true;
        traced.figure = fig;
        TraceFast(fig, on, controls);
    });
    return picture;
}

// The series' pictures as the frames of a loop.
void WriteSeriesLoop(const PictureJob& job, const AnimationSettings& animation, AnimationWriter& writer)
{
    // Any kind other than PenHole loops the colour-position series; Draw never gets here, as
    // WriteAnimation sends it to WriteDrawing.
    const SeriesKind kind =
        animation.kind == AnimationKind::PenHole ? SeriesKind::PenHole : SeriesKind::ColourPosition;
    const std::vector<SeriesPicture> pictures = SeriesPicturesOf(job.figure, kind);
    // order holds indexes into pictures; with ping-pong some pictures are drawn more than once,
    // each time again.
    const std::vector<std::int32_t> order =
        LoopOrderOf(static_cast<std::int32_t>(pictures.size()), animation.order);
    const auto count = static_cast<std::int32_t>(order.size());
    const GearStyle style = GearStyleFor(job.background, job.size.height);
    for (std::int32_t i = 0; i < count; ++i) {
        // The job's label with the frame's place, such as "name frame 3/38".
        const std::string label = job.label + " frame " + Counted(static_cast<std::size_t>(i) + 1, order.size());
        TracedFigure traced;
        PixelBuffer picture =
            DrawLoopPicture(WithFigure(job, pictures[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])].figure, label),
                            traced);
        std::optional<GearPicture> gears;
        if (animation.showGears && traced.traced)
            gears.emplace(picture, GearTrainAt(traced.figure, 0), style);
        writer.addFrame(picture, FrameEnd(i, count, animation));
    }
}

} // namespace

// The end as a fraction of seconds, numerator over denominator. With a loop of 500 centiseconds
// and 20 frames, frame 0 ends at 500/2000 = 0.25 s. At 25 fps with a 100-centisecond start hold, a
// drawing's frame 0 ends at (100 + 2500)/2500 = 1.04 s.
AnimationTime FrameEnd(std::int32_t frame, std::int32_t count, const AnimationSettings& animation)
{
    const std::int64_t k = std::int64_t{frame} + 1;
    // A duration is used only by loops, and only when positive; a drawing is always timed by fps.
    if (animation.loop() && animation.durationCentiseconds > 0)
        return {k * animation.durationCentiseconds, std::int64_t{100} * count};
    // In hundredths of a frame time: (frame + 1) / fps + holds / 100.
    std::int64_t held = 0;
    // Holds apply only to a drawing; a loop's frames follow each other evenly.
    if (animation.kind == AnimationKind::Draw) {
        held = animation.holdStartCentiseconds;
        // Only the last frame also carries the end hold.
        if (frame == count - 1)
            held += animation.holdCentiseconds;
    }
    return {k * 100 + held * animation.fps, std::int64_t{100} * animation.fps};
}

// Four pictures with ping-pong give 0 1 2 3 2 1: six frames, the ends not repeated so the loop
// joins smoothly. Two give 0 1, one gives 0, and zero or fewer give no frames.
std::vector<std::int32_t> LoopOrderOf(std::int32_t pictures, LoopOrder order)
{
    std::vector<std::int32_t> shown;
    for (std::int32_t i = 0; i < pictures; ++i)
        shown.push_back(i);
    if (order == LoopOrder::PingPong)
        for (std::int32_t i = pictures - 2; i >= 1; --i)
            shown.push_back(i);
    return shown;
}

std::int32_t LoopFrameCount(const RenderOptions& options)
{
    const AnimationSettings& a = options.animation;
    // The pen-hole loop has holeMax + 1 pictures, the colour loop 20; a negative count is taken as
    // 0.
    const std::int32_t pictures = a.kind == AnimationKind::PenHole ? options.figure.holeMax + 1 : 20;
    return static_cast<std::int32_t>(LoopOrderOf(std::max(pictures, 0), a.order).size());
}

std::unique_ptr<AnimationWriter> MakeAnimationWriter(const PictureJob& job, const AnimationSettings& animation,
                                                     ByteSink& out)
{
    const int width = job.size.width;
    const int height = job.size.height;
    // Formats without an animation writer end in the default case, which throws std::logic_error.
    switch (job.format) {
    case PictureFormat::Gif:
        return std::make_unique<GifAnimationWriter>(out, width, height, job.settings);
    case PictureFormat::Webp:
        return std::make_unique<WebpAnimationWriter>(out, width, height, BackgroundColour(job.background),
                                                     job.compression, job.settings);
    case PictureFormat::Mp4:
    case PictureFormat::Webm:
        return std::make_unique<VideoAnimationWriter>(
            out, width, height,
            VideoOptions{.codec = job.format == PictureFormat::Mp4 ? VideoCodec::H264 : VideoCodec::Vp9,
                         .background = BackgroundColour(job.background),
                         .framesPerSecond = animation.fps,
                         // The settings as the container's comment, for
                         // people and tools that read it.
                         .metadata = {{"comment", job.settings}}});
    default:
        throw std::logic_error("an animation format without its writer");
    }
}

std::uint64_t WriteAnimation(const PictureJob& job, const AnimationSettings& animation, ByteSink& out)
{
    // The writer writes through counted, so every byte it gives, finish's included, is counted and
    // kept under the limit.
    CountingSink counted(out, animation.maxBytes);
    const std::unique_ptr<AnimationWriter> writer = MakeAnimationWriter(job, animation, counted);
    if (animation.kind == AnimationKind::Draw)
        WriteDrawing(job, animation, *writer);
    else
        WriteSeriesLoop(job, animation, *writer);
    job.progress.stage(job.label + ": writing");
    // finish may write more bytes, which are counted too, so the size returned is the whole
    // file's.
    writer->finish();
    return counted.written();
}

} // namespace gyr::cli
