// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Animations made by the program as users run it, read back with giflib's
// and libwebp's own decoders and laid over the still pictures and the
// series pictures of the same settings.

#include "tools/RenderProgram.h"

#include "render/WheelColor.h"
#include "support/AnimationFile.h"
#include "support/BmpFile.h"
#include "support/PixelDifference.h"
#include "support/PngFile.h"
#include "support/TempDir.h"
#include "support/VideoFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace gyr {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

Args Plus(Args args, const Args& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

bool FigureColour(Colour c)
{
    if (c == kBlack || c == kWhite)
        return true;
    for (int band = 0; band < 20; ++band)
        if (WheelColor(band) == c)
            return true;
    return false;
}

int Grey(Colour c) { return ((c >> 16 & 0xFF) == (c & 0xFF) && (c >> 8 & 0xFF) == (c & 0xFF)) ? int(c & 0xFF) : -1; }

// A GIF frame against the picture it shows: the figure's colours exactly;
// any other pixel (the legend's soft edges) a grey shown within one level.
// Returns the pixels that break this rule.
long GifMisses(const PixelBuffer& gif, const PixelBuffer& picture)
{
    if (gif.width() != picture.width() || gif.height() != picture.height())
        return -1;
    long misses = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Colour want = picture.at(x, y);
            const Colour got = gif.at(x, y);
            if (FigureColour(want))
                misses += got != want;
            else
                misses += Grey(want) < 0 || Grey(got) < 0 || std::abs(Grey(got) - Grey(want)) > 1;
        }
    return misses;
}

long Misses(const std::string& format, const PixelBuffer& shown, const PixelBuffer& picture)
{
    return format == "gif" ? GifMisses(shown, picture) : test::DifferingPixels(shown, picture);
}

std::optional<test::Animation> ReadAnimation(const std::string& path)
{
    const auto bytes = test::ReadBytes(path);
    return path.ends_with(".gif") ? test::ReadGif(bytes) : test::ReadWebp(bytes);
}

// Each frame ends within half a unit of (k + 1) / fps, the last one the
// hold later.
void ExpectFrameTimes(const test::Animation& a, const std::string& format, int fps, double holdSeconds)
{
    const double units = format == "gif" ? 100 : 1000;
    long end = 0;
    for (std::size_t k = 0; k < a.frames.size(); ++k) {
        end += a.frames[k].delay;
        const double due = units * (static_cast<double>(k + 1) / fps + (k + 1 == a.frames.size() ? holdSeconds : 0));
        EXPECT_LE(std::abs(static_cast<double>(end) - due), 0.5) << format << " frame " << k;
    }
}

class Animations : public test::ProgramInFolder {};

// The pen draws the figure: the last frame is the still picture, and the
// frames before it grow, each storing only what it added.
TEST_F(Animations, TheDrawingEndsOnTheStillPictureStoringOnlyWhatEachFrameAdds)
{
    const struct {
        Args settings;   // of the still picture and the animation
        Args animation;  // of the animation alone
        int frames, fps;
        double hold;
        double storedShare;  // most of the picture its later frames store on average
    } cases[] = {
        {{"--size", "640x480"}, {}, 120, 30, 2, 0.25},
        // Drawn in parallel layers as a still picture (over half a million
        // steps), in step order as an animation.
        {{"--slow", "40", "--size", "320x240"}, {"--frames", "24"}, 24, 30, 2, 0.6},
        {{"--sample", "15", "--background", "white", "--size", "400x300"},
         {"--frames", "30", "--fps", "12", "--hold", "0.5"},
         30, 12, 0.5, 0.6},
    };
    for (const auto& c : cases) {
        const std::string what = ::testing::PrintToString(c.settings);
        ASSERT_EQ(run(Plus(c.settings, {"-o", "still.png"})).status, 0) << what;
        const auto still = test::ReadPng(dir / "still.png");
        ASSERT_TRUE(still.has_value());
        for (const std::string format : {"gif", "webp"}) {
            const std::string name = "drawing." + format;
            const test::ChildResult r = run(Plus(Plus(c.settings, c.animation), {"--animate", "draw", "-o", name}));
            ASSERT_EQ(r.status, 0) << what << r.err;
            EXPECT_EQ(r.err, "");
            const auto a = ReadAnimation(dir / name);
            ASSERT_TRUE(a.has_value()) << what << format;
            EXPECT_EQ(a->loopCount, 0) << "loops forever";
            ASSERT_EQ(a->frames.size(), static_cast<std::size_t>(c.frames)) << what << format;
            ExpectFrameTimes(*a, format, c.fps, c.hold);
            EXPECT_EQ(Misses(format, a->frames.back().picture, *still), 0) << what << format;

            const long area = long{still->width()} * still->height();
            long stored = 0;
            for (std::size_t k = 1; k < a->frames.size(); ++k) {
                const PixelRect& r = a->frames[k].rect;
                const long frameArea = long{r.right - r.left} * (r.bottom - r.top);
                EXPECT_LT(frameArea, area) << what << format << " frame " << k;
                stored += frameArea;
                if (format == "gif")
                    EXPECT_EQ(a->frames[k].disposal, DISPOSE_DO_NOT);
            }
            EXPECT_LT(static_cast<double>(stored), c.storedShare * static_cast<double>(area * (c.frames - 1)))
                << what << format << ": later frames store a part of the picture on average";
            // The figure grows frame by frame: a frame halfway shows part of it.
            const PixelBuffer& middle = a->frames[a->frames.size() / 2].picture;
            EXPECT_GT(test::DifferingPixels(middle, a->frames.front().picture), 0) << what << format;
            EXPECT_GT(test::DifferingPixels(middle, a->frames.back().picture), 0) << what << format;
        }
    }
}

// The pen-hole and colour-position animations are the series' pictures,
// in order or there and back (the hole loop's default, so it does not jump
// from the widest ring to the narrowest), about four a second unless told.
TEST_F(Animations, HoleAndColourAnimationsAreTheSeriesPicturesAsLoops)
{
    const struct {
        Args settings;   // of the series and the animation
        Args animation;  // of the animation alone
        const char* series;
        std::vector<std::size_t> shown;  // the series pictures the frames show
        int fps;
    } cases[] = {
        {{"--hole-max", "10", "--sample", "3"}, {}, "hole", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 4},
        {{"--hole-max", "10", "--size", "200x150"}, {"--loop", "forward", "--fps", "30"}, "hole",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 30},
        {{"--size", "320x240", "--background", "black"}, {"--fps", "10"}, "colour",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 10},
        {{"--size", "160x120"}, {"--duration", "2.5", "--loop", "pingpong"}, "colour",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9,
          8, 7, 6, 5, 4, 3, 2, 1},
         0},
    };
    for (const auto& c : cases) {
        const fs::path folder = dir.path() / c.series;
        fs::remove_all(folder);
        fs::create_directory(folder);
        ASSERT_EQ(run(Plus(c.settings, {"--series", c.series, "--format", "png", "--out-dir", c.series})).status, 0);
        const std::vector<std::string> pictures = test::EntriesOf(folder);
        for (const std::string format : {"gif", "webp"}) {
            const std::string name = std::string(c.series) + "." + format;
            const test::ChildResult r = run(Plus(Plus(c.settings, c.animation), {"--animate", c.series, "-o", name}));
            ASSERT_EQ(r.status, 0) << r.err;
            const auto a = ReadAnimation(dir / name);
            ASSERT_TRUE(a.has_value()) << name;
            EXPECT_EQ(a->loopCount, 0);
            ASSERT_EQ(a->frames.size(), c.shown.size()) << name;
            if (c.fps > 0)
                ExpectFrameTimes(*a, format, c.fps, 0);
            else  // the duration shared out: 2.5 s over 38 frames
                EXPECT_EQ(a->totalDelay(), format == "gif" ? 250 : 2500) << name;
            for (std::size_t k = 0; k < c.shown.size(); ++k) {
                const auto picture = test::ReadPng((folder / pictures.at(c.shown[k])).string());
                ASSERT_TRUE(picture.has_value());
                EXPECT_EQ(Misses(format, a->frames[k].picture, *picture), 0) << name << " frame " << k;
            }
        }
    }
}

bool WheelColour(Colour c)
{
    for (int band = 0; band < 20; ++band)
        if (WheelColor(band) == c)
            return true;
    return false;
}

// The pixels of a picture in the figure's colours: its curve.
long CurvePixels(const PixelBuffer& picture)
{
    long n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            n += WheelColour(picture.at(x, y));
    return n;
}

// Every pixel that shows more than the background in `before` still does
// in `after`: later segments may paint over earlier ones, never take them
// away.
long LostPixels(const PixelBuffer& before, const PixelBuffer& after, Colour background)
{
    long lost = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            lost += before.at(x, y) != background && after.at(x, y) == background;
    return lost;
}

// The dense figure's frames: the first shows its first cycles, not the
// whole disc, and a tenth of the way it is still far from closed; the even
// pace fills the disc at once.
TEST_F(Animations, TheEasedPaceShowsADenseFigureBeingDrawn)
{
    const Args largest = {"--g1", "17", "--g2", "143", "--g3", "144", "--size", "400x300", "--animate", "draw"};
    ASSERT_EQ(run(Plus(largest, {"-o", "eased.gif"})).status, 0);
    ASSERT_EQ(run(Plus(largest, {"--pace", "even", "-o", "even.gif"})).status, 0);
    const auto eased = ReadAnimation(dir / "eased.gif");
    const auto even = ReadAnimation(dir / "even.gif");
    ASSERT_TRUE(eased && even);
    ASSERT_EQ(eased->frames.size(), 120u);
    ASSERT_EQ(even->frames.size(), 120u);
    const auto finished = static_cast<double>(CurvePixels(eased->frames.back().picture));
    const auto share = [&](const test::Animation& a, std::size_t frame) {
        return static_cast<double>(CurvePixels(a.frames[frame].picture)) / finished;
    };
    EXPECT_GT(share(*eased, 0), 0) << "the first frame shows the first cycle";
    EXPECT_LE(share(*eased, 0), 0.02);
    EXPECT_LE(share(*eased, 11), 0.25) << "a tenth of the frames";
    EXPECT_GT(share(*even, 0), 0.25) << "the even pace covers the disc in its first frame";
    EXPECT_EQ(test::DifferingPixels(eased->frames.back().picture, even->frames.back().picture), 0);
    for (std::size_t k = 1; k < eased->frames.size(); ++k)
        ASSERT_EQ(LostPixels(eased->frames[k - 1].picture, eased->frames[k].picture, kBlack), 0) << "frame " << k;
}

// No frame shows the empty picture: a figure whose pen starts beyond the
// picture begins where it first shows, and a drawing of more frames than
// segments begins with the first segment.
TEST_F(Animations, TheFirstFrameShowsTheFirstPixelOfTheFigure)
{
    const struct {
        Args args;
        std::size_t frames;  // at most
    } cases[] = {
        {{"--size", "60x400", "--frames", "30"}, 30},
        {{"--g1", "40", "--g2", "20", "--g3", "10", "--size", "320x240", "--frames", "2000", "--fps", "50"}, 2000},
    };
    for (const auto& c : cases) {
        const test::ChildResult r = run(Plus(c.args, {"--animate", "draw", "-o", "a.gif"}));
        ASSERT_EQ(r.status, 0) << r.err;
        const auto a = ReadAnimation(dir / "a.gif");
        ASSERT_TRUE(a.has_value());
        ASSERT_LE(a->frames.size(), c.frames);
        EXPECT_GT(CurvePixels(a->frames.front().picture), 0) << ::testing::PrintToString(c.args);
        // The frames left out take no time: the drawing lasts its frames.
        EXPECT_LE(a->totalDelay(), static_cast<int>(c.frames) * 100 / (c.frames == 30 ? 30 : 50) + 200 + 1);
    }
    // The start point is no segment: 40/20/10 draws one segment a frame
    // at most, so the first frame shows a single segment's pixels.
    const auto a = ReadAnimation(dir / "a.gif");
    ASSERT_TRUE(a.has_value());
    EXPECT_LE(CurvePixels(a->frames.front().picture), 12);
}

TEST_F(Animations, DurationAndHoldsSetTheFrameTimes)
{
    const Args settings = {"--sample", "20", "--size", "200x150", "--animate", "draw"};
    const struct {
        Args args;
        std::size_t frames;
        std::vector<int> ends;  // hundredths: of frame 0, 1 and the last
    } cases[] = {
        {{"--duration", "2", "--fps", "10"}, 20, {10, 20, 400}},
        {{"--frames", "8", "--fps", "4", "--hold-start", ".5", "--hold", "1.25"}, 8, {75, 100, 375}},
        {{"--duration", "0.4", "--hold", "0"}, 12, {3, 7, 40}},
    };
    for (const auto& c : cases) {
        const test::ChildResult r = run(Plus(Plus(settings, c.args), {"-o", "t.gif"}));
        ASSERT_EQ(r.status, 0) << r.err;
        const auto a = ReadAnimation(dir / "t.gif");
        ASSERT_TRUE(a.has_value());
        ASSERT_EQ(a->frames.size(), c.frames) << ::testing::PrintToString(c.args);
        EXPECT_EQ(a->frames[0].delay, c.ends[0]) << ::testing::PrintToString(c.args);
        EXPECT_EQ(a->frames[0].delay + a->frames[1].delay, c.ends[1]) << ::testing::PrintToString(c.args);
        EXPECT_EQ(a->totalDelay(), c.ends[2]) << ::testing::PrintToString(c.args);
    }
}

// The gears over every frame but the last, in each animation; without
// them the frames are the same.
TEST_F(Animations, TheGearsShowOnEveryFrameButTheStill)
{
    const struct {
        Args args;
        bool lastIsStill;
    } cases[] = {
        {{"--sample", "5", "--size", "240x180", "--frames", "12", "--animate", "draw"}, true},
        {{"--size", "160x120", "--hole-max", "10", "--animate", "hole"}, false},
        {{"--size", "160x120", "--animate", "colour", "--loop", "pingpong"}, false},
    };
    for (const auto& c : cases) {
        const std::string what = ::testing::PrintToString(c.args);
        ASSERT_EQ(run(Plus(c.args, {"-o", "plain.gif"})).status, 0) << what;
        const test::ChildResult r = run(Plus(c.args, {"--show-gears", "-o", "gears.gif"}));
        ASSERT_EQ(r.status, 0) << what << r.err;
        const auto plain = ReadAnimation(dir / "plain.gif");
        const auto gears = ReadAnimation(dir / "gears.gif");
        ASSERT_TRUE(plain && gears);
        ASSERT_EQ(gears->frames.size(), plain->frames.size()) << what;
        const std::size_t last = gears->frames.size() - 1;
        for (std::size_t k = 0; k <= last; ++k) {
            const long differing = test::DifferingPixels(gears->frames[k].picture, plain->frames[k].picture);
            if (k == last && c.lastIsStill)
                EXPECT_EQ(differing, 0) << what << ": the still has no gears";
            else
                EXPECT_GT(differing, 100) << what << " frame " << k;
        }
    }
}

// Video: the same frames, times and hold as the GIF, decoded by FFmpeg;
// the last frame is the still within the colour error the README states.
TEST_F(Animations, VideoHasTheFramesTimesAndLastPictureOfTheDrawing)
{
    const Args settings = {"--size", "320x240"};
    const struct {
        const char* format;
        const char* codec;
        Args pen;
        double curveError;  // most mean error on the curve's pixels
        double allError;    // most mean error on all pixels
    } cases[] = {
        {"webm", "vp9", {}, 6, 3},
        {"mp4", "h264", {"--pen-width", "3"}, 35, 17},
        {"mp4", "h264", {}, 70, 22},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.format) + ::testing::PrintToString(c.pen);
        ASSERT_EQ(run(Plus(Plus(settings, c.pen), {"-o", "still.png"})).status, 0);
        const auto still = test::ReadPng(dir / "still.png");
        ASSERT_TRUE(still.has_value());
        const std::string name = std::string("drawing.") + c.format;
        const test::ChildResult r =
            run(Plus(Plus(settings, c.pen), {"--animate", "draw", "--frames", "24", "--fps", "12", "--info", "-o", name}));
        ASSERT_EQ(r.status, 0) << what << r.err;
        EXPECT_EQ(r.err, "");
        const auto video = test::ReadVideo(dir / name);
        ASSERT_TRUE(video.has_value()) << what;
        // The container's comment holds the settings, as --info tells them.
        EXPECT_TRUE(video->comment.starts_with("{\"version\":1,")) << what << video->comment;
        EXPECT_NE(r.out.find("\"settings\":" + video->comment + ","), std::string::npos) << what << r.out;
        EXPECT_EQ(video->codec, c.codec);
        EXPECT_EQ(video->width, 320);
        EXPECT_EQ(video->height, 240);
        ASSERT_EQ(video->frames.size(), 24u) << what;
        for (std::size_t k = 0; k < video->frames.size(); ++k)
            EXPECT_NEAR(video->frames[k].start, static_cast<double>(k) / 12, 0.001) << what << " frame " << k;
        EXPECT_NEAR(video->seconds, 2.0 + 2.0, 0.002) << what << ": 24 frames at 12 a second and the hold";
        const PixelBuffer& last = video->frames.back().picture;
        EXPECT_LE(test::MeanCurveError(last, *still, WheelColour), c.curveError) << what;
        EXPECT_LE(test::MeanCurveError(last, *still, [](Colour) { return true; }), c.allError) << what;
    }
}

TEST_F(Animations, ALimitOnTheSizeEndsTheRunBeforeALargerFileIsWritten)
{
    for (const std::string format : {"gif", "webp", "mp4"}) {
        const std::string name = "a." + format;
        const test::ChildResult r =
            run({"--size", "320x240", "--frames", "20", "--animate", "draw", "--max-size", "4K", "-o", name});
        EXPECT_EQ(r.status, 2) << format;
        EXPECT_EQ(r.err, "gyrandel3-render: --max-size 4096 bytes is too small for this animation; fewer --frames, "
                         "a smaller --size or a shorter --duration make a smaller file\n")
            << format;
        EXPECT_TRUE(entries().empty()) << format;
        const test::ChildResult fits =
            run({"--size", "320x240", "--frames", "20", "--animate", "draw", "--max-size", "2M", "-o", name});
        EXPECT_EQ(fits.status, 0) << format << fits.err;
        EXPECT_EQ(fits.err, "");
        fs::remove(dir / name);
    }
}

TEST_F(Animations, BadOptionsEndWithOneLineAndStatusTwoAndWriteNothing)
{
    const std::string needs = "--animate needs gif, webp, mp4 or webm output (-o FILE.gif, FILE.webp, FILE.mp4 or FILE.webm, or --format), got ";
    const struct {
        Args args;
        std::string line;
    } cases[] = {
        {{"--animate", "draw", "-o", "a.bmp"}, needs + "bmp output"},
        {{"--animate", "hole", "-o", "a.png"}, needs + "png output"},
        {{"--animate", "colour", "-o", "a.svg"}, needs + "svg output"},
        {{"--animate", "draw", "-o", "-", "--format", "pdf"}, needs + "pdf output"},
        {{"--animate", "draw", "-o", "a.jpg"}, "-o must end in .gif, .webp, .mp4 or .webm (or --format must say the format), got a.jpg"},
        {{"--animate", "spin", "-o", "a.gif"}, "--animate must be draw, hole, colour or none, got spin"},
        {{"--animate", "draw", "--frames", "0", "-o", "a.gif"}, "--frames must be 1..10000, got 0"},
        {{"--animate", "draw", "--fps", "1000", "-o", "a.gif"}, "--fps must be 1..50, got 1000"},
        {{"--animate", "draw", "--hold", "60.5", "-o", "a.gif"}, "--hold must be 0..60, to the hundredth, got 60.5"},
        {{"--animate", "draw", "--hold", "0.125", "-o", "a.gif"}, "--hold must be 0..60, to the hundredth, got 0.125"},
        {{"--animate", "colour", "--hold", "1", "-o", "a.gif"},
         "--hold needs --animate draw; the hole and colour animations are loops without a last frame"},
        {{"--animate", "hole", "--frames", "5", "-o", "a.webp"},
         "--frames needs --animate draw; the hole and colour animations have one frame per picture"},
        {{"--fps", "10", "-o", "a.png"}, "--fps needs --animate"},
        {{"-o", "a.gif"}, "gif output needs --animate draw, hole or colour; a still picture is bmp, png, svg or pdf"},
        {{"--animate", "draw", "--size", "16384x100", "-o", "a.webp"},
         "--size must be at most 16383 on a side for webp output, got 16384x100"},
        {{"--animate", "draw", "--series", "colour"},
         "--animate cannot be used with --series: an animation is one file, written where -o says"},
        {{"--animate", "draw", "-o", "-"}, "--format must be given with -o - (gif, webp, mp4 or webm), got nothing"},
    };
    for (const auto& c : cases) {
        const test::ChildResult r = run(c.args);
        EXPECT_EQ(r.status, 2) << ::testing::PrintToString(c.args);
        EXPECT_EQ(r.err, "gyrandel3-render: " + c.line + "\n");
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(entries().empty()) << ::testing::PrintToString(c.args);
    }
}

TEST_F(Animations, StandardOutputCarriesTheSameFileAndAFullDiskKeepsTheOldOne)
{
    for (const std::string format : {"gif", "webp"}) {
        const Args settings = {"--sample", "20", "--size", "320x240", "--frames", "10", "--animate", "draw"};
        const std::string name = "a." + format;
        ASSERT_EQ(run(Plus(settings, {"-o", name})).status, 0);
        const test::ChildResult piped = run(Plus(settings, {"-o", "-", "--format", format}));
        ASSERT_EQ(piped.status, 0) << piped.err;
        const std::vector<std::uint8_t> bytes = test::ReadBytes(dir / name);
        EXPECT_EQ(std::vector<std::uint8_t>(piped.out.begin(), piped.out.end()), bytes) << format;

        test::ChildOptions fullDisk;
        fullDisk.fileSizeLimit = bytes.size() / 2;
        const test::ChildResult full = run(Plus(settings, {"-o", name}), fullDisk);
        EXPECT_EQ(full.status, 2);
        EXPECT_EQ(full.err, "gyrandel3-render: cannot write " + name + ": File too large\n");
        EXPECT_EQ(test::ReadBytes(dir / name), bytes) << "the old animation stays whole";
        fs::remove(dir / name);
        EXPECT_TRUE(entries().empty()) << "no temporary file is left";
    }
}

} // namespace
} // namespace gyr
