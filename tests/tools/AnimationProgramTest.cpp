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

// The pen-hole and colour-position animations are the series' pictures.
TEST_F(Animations, HoleAndColourAnimationsAreTheSeriesPicturesAsLoops)
{
    const struct {
        Args settings;   // of the series and the animation
        Args animation;  // of the animation alone
        const char* series;
        std::size_t frames;
        int fps;
    } cases[] = {
        {{"--hole-max", "10", "--sample", "3"}, {}, "hole", 11, 30},
        {{"--size", "320x240", "--background", "black"}, {"--fps", "10"}, "colour", 20, 10},
    };
    for (const auto& c : cases) {
        const fs::path folder = dir.path() / c.series;
        fs::create_directory(folder);
        ASSERT_EQ(run(Plus(c.settings, {"--series", c.series, "--format", "png", "--out-dir", c.series})).status, 0);
        const std::vector<std::string> pictures = test::EntriesOf(folder);
        ASSERT_EQ(pictures.size(), c.frames);
        for (const std::string format : {"gif", "webp"}) {
            const std::string name = std::string(c.series) + "." + format;
            const test::ChildResult r = run(Plus(Plus(c.settings, c.animation), {"--animate", c.series, "-o", name}));
            ASSERT_EQ(r.status, 0) << r.err;
            const auto a = ReadAnimation(dir / name);
            ASSERT_TRUE(a.has_value()) << name;
            EXPECT_EQ(a->loopCount, 0);
            ASSERT_EQ(a->frames.size(), c.frames) << name;
            ExpectFrameTimes(*a, format, c.fps, 0);
            for (std::size_t k = 0; k < c.frames; ++k) {
                const auto picture = test::ReadPng((folder / pictures[k]).string());
                ASSERT_TRUE(picture.has_value());
                EXPECT_EQ(Misses(format, a->frames[k].picture, *picture), 0) << name << " frame " << k;
            }
        }
    }
}

TEST_F(Animations, BadOptionsEndWithOneLineAndStatusTwoAndWriteNothing)
{
    const std::string needs = "--animate needs gif or webp output (-o FILE.gif or FILE.webp, or --format), got ";
    const struct {
        Args args;
        std::string line;
    } cases[] = {
        {{"--animate", "draw", "-o", "a.bmp"}, needs + "bmp output"},
        {{"--animate", "hole", "-o", "a.png"}, needs + "png output"},
        {{"--animate", "colour", "-o", "a.svg"}, needs + "svg output"},
        {{"--animate", "draw", "-o", "-", "--format", "pdf"}, needs + "pdf output"},
        {{"--animate", "draw", "-o", "a.jpg"}, "-o must end in .gif or .webp (or --format must say the format), got a.jpg"},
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
        {{"--animate", "draw", "-o", "-"}, "--format must be given with -o - (gif or webp), got nothing"},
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
