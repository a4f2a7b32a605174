// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Animation.h"
#include "cli/Options.h"
#include "cli/Render.h"
#include "cli/SegmentTap.h"
#include "cli/TraceBounds.h"
#include "system/Errors.h"

#include "support/BmpFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace gyr::cli {
namespace {

using Args = std::vector<std::string>;

// Checks that each animation kind starts from a different set of defaults: a drawing keeps the
// still picture's defaults, and a loop takes the series' defaults.
TEST(AnimationOptions, DrawingTakesTheStillDefaultsAndLoopsTheSeriesDefaults)
{
    // The kind of picture comes from the extension of "-o", here in capitals, so the extension is
    // matched without regard to case.
    const ParseResult draw = ParseArguments(Args{"--animate", "draw", "-o", "a.GIF"});
    ASSERT_TRUE(draw.ok()) << draw.error;
    const AnimationSettings& a = draw.options.animation;
    EXPECT_EQ(a.kind, AnimationKind::Draw);
    EXPECT_EQ(a.frames, 120);
    EXPECT_EQ(a.fps, 30);
    EXPECT_EQ(a.holdCentiseconds, 200);
    EXPECT_EQ(draw.options.format, PictureFormat::Gif);
    EXPECT_EQ(draw.options.size.width, 800) << "the still picture's size, which its last frame is";
    EXPECT_EQ(draw.options.background, 0);

    // With "-o -" the output name gives no extension, so "--format webp" chooses the format, and
    // "--fps 12" replaces the default of the hole loop.
    const ParseResult hole = ParseArguments(Args{"--animate", "hole", "-o", "-", "--format", "webp", "--fps", "12"});
    ASSERT_TRUE(hole.ok()) << hole.error;
    EXPECT_EQ(hole.options.animation.kind, AnimationKind::PenHole);
    EXPECT_EQ(hole.options.animation.fps, 12);
    EXPECT_EQ(hole.options.format, PictureFormat::Webp);
    EXPECT_EQ(hole.options.figure.holeMax, 20) << "the series panel's hole max";
    EXPECT_EQ(hole.options.size.width, 640) << "the series' pictures";
    EXPECT_EQ(hole.options.background, 1);

    // An explicit "--background black" gives 0, the same value a drawing has by default.
    const ParseResult colour = ParseArguments(Args{"--animate", "colour", "-o", "c.webp", "--background", "black"});
    ASSERT_TRUE(colour.ok()) << colour.error;
    EXPECT_EQ(colour.options.animation.kind, AnimationKind::ColourPosition);
    EXPECT_EQ(colour.options.background, 0);
}

TEST(AnimationOptions, TheHoldIsSecondsToTheHundredth)
{
    // Each accepted text with its hundredths: a single digit after the point is tenths, so "07.1"
    // is 7 × 100 + 10 = 710, and a leading zero or a missing whole part (".05" gives 5) is
    // allowed.
    for (const auto& [text, hundredths] : {std::pair{"0", 0}, {"2", 200}, {"0.5", 50}, {".5", 50}, {".05", 5},
                                           {"1.25", 125}, {"60", 6000}, {"60.00", 6000}, {"07.1", 710}}) {
        const ParseResult r = ParseArguments(Args{"--animate", "draw", "-o", "a.gif", "--hold", text});
        ASSERT_TRUE(r.ok()) << text << ": " << r.error;
        EXPECT_EQ(r.options.animation.holdCentiseconds, hundredths) << text;
    }
    // Refused texts: nothing at all, a point with no digits on one side, more than two decimals,
    // any sign, more than 60 seconds ("60.01", "100"), an exponent, a comma and a leading space.
    for (const char* bad : {"", ".", "1.", ".123", "1.234", "-1", "+1", "60.01", "100", "1e1", "1,5", " 1"}) {
        const ParseResult r = ParseArguments(Args{"--animate", "draw", "-o", "a.gif", "--hold", bad});
        // An empty argument is reported as "nothing" rather than as an empty quote.
        EXPECT_EQ(r.error, std::string("--hold must be 0..60, to the hundredth, got ") + (*bad ? bad : "nothing"))
            << bad;
    }
}

TEST(AnimationOptions, OptionsThatDoNotFitTheAnimationAreRefused)
{
    // Each case pairs an argument list with the exact message the parser must return for it.
    const struct {
        Args args;
        std::string error;
    } cases[] = {
        {{"--animate", "colour", "--colour-position", "3", "-o", "a.gif"},
         "--colour-position cannot be used with --animate colour, which draws every colour position"},
        {{"--animate", "hole", "--hole", "3", "-o", "a.gif"},
         "--hole cannot be used with --animate hole, which draws every pen hole"},
        {{"--animate", "draw", "--name"}, "--name cannot be used with --animate"},
        {{"--animate", "draw", "--info"},
         "--animate needs gif, webp, mp4 or webm output (-o FILE.gif, FILE.webp, FILE.mp4 or FILE.webm, or --format), "
         "got bmp output"},
        {{"--frames", "10", "-o", "a.png"}, "--frames needs --animate"},
        {{"--hold", "1", "-o", "a.png"}, "--hold needs --animate"},
        {{"--series", "hole", "--format", "gif"},
         "gif output needs --animate draw, hole or colour; a still picture is bmp, png, svg or pdf"},
        {{"--animate", "draw", "-o", "a.gif", "--bmp-depth", "16"}, "--bmp-depth needs BMP output, got gif output"},
    };
    // The whole message is compared. The "--info" case has no "-o", and the message names bmp
    // output, which is therefore the output it gets by default.
    for (const auto& c : cases)
        EXPECT_EQ(ParseArguments(c.args).error, c.error) << ::testing::PrintToString(c.args);
    // The help text must show each animation option in the form that users type it.
    const std::string help = HelpText();
    for (const char* option : {"--animate draw|hole|colour|none", "--frames N", "--fps N", "--hold SECONDS"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(AnimationOptions, PaceDurationLoopsGearsAndSizes)
{
    // Each row gives the arguments and the settings they must produce; zero for the duration or
    // for the byte limit means the option was not given.
    const struct {
        Args args;
        std::int32_t frames, fps, durationCs, holdStartCs;
        Pace pace;
        LoopOrder order;
        bool gears;
        std::uint64_t maxBytes;
        PictureFormat format;
    } cases[] = {
        {{"--animate", "draw", "-o", "a.mp4"}, 120, 30, 0, 0, Pace::Ease, LoopOrder::Forward, false, 0, PictureFormat::Mp4},
        {{"--animate", "draw", "--duration", "2.5", "--fps", "12", "--pace", "even", "-o", "a.webm"}, 30, 12, 0, 0,
         Pace::Even, LoopOrder::Forward, false, 0, PictureFormat::Webm},
        {{"--animate", "draw", "--duration", ".01", "--hold-start", "1.5", "-o", "a.gif"}, 1, 30, 0, 150, Pace::Ease,
         LoopOrder::Forward, false, 0, PictureFormat::Gif},
        {{"--animate", "hole", "-o", "a.gif", "--show-gears"}, 120, 4, 0, 0, Pace::Ease, LoopOrder::PingPong, true, 0,
         PictureFormat::Gif},
        {{"--animate", "colour", "-o", "a.gif", "--duration", "5", "--max-size", "8M"}, 120, 4, 500, 0, Pace::Ease,
         LoopOrder::Forward, false, 8u << 20, PictureFormat::Gif},
        {{"--animate", "colour", "-o", "a.webp", "--loop", "pingpong", "--max-size", "1500"}, 120, 4, 0, 0, Pace::Ease,
         LoopOrder::PingPong, false, 1500, PictureFormat::Webp},
    };
    // In the second row, 2.5 s at 12 frames a second gives 2.5 × 12 = 30 frames. A drawing turns
    // its duration into frames, so durationCentiseconds stays 0. At 30 frames a second, 0.01 s
    // would be 0.3 frames, and the parser gives 1.
    for (const auto& c : cases) {
        const ParseResult r = ParseArguments(c.args);
        ASSERT_TRUE(r.ok()) << ::testing::PrintToString(c.args) << r.error;
        const AnimationSettings& a = r.options.animation;
        const std::string what = ::testing::PrintToString(c.args);
        EXPECT_EQ(a.frames, c.frames) << what;
        EXPECT_EQ(a.fps, c.fps) << what;
        EXPECT_EQ(a.durationCentiseconds, c.durationCs) << what;
        EXPECT_EQ(a.holdStartCentiseconds, c.holdStartCs) << what;
        EXPECT_EQ(a.pace, c.pace) << what;
        EXPECT_EQ(a.order, c.order) << what;
        EXPECT_EQ(a.showGears, c.gears) << what;
        // "8M" is 8 MiB, that is 8 << 20 = 8,388,608 bytes, and "1500" without a suffix is counted
        // in bytes. A hole loop without options runs at 4 frames a second and goes back and forth.
        EXPECT_EQ(a.maxBytes, c.maxBytes) << what;
        EXPECT_EQ(r.options.format, c.format) << what;
    }
    // Without "--pen-width" the width is 0.
    EXPECT_EQ(ParseArguments(Args{"--pen-width", "3", "-o", "a.png"}).options.penWidth, 3);
    EXPECT_EQ(ParseArguments(Args{"-o", "a.png"}).options.penWidth, 0) << "the window's pen";
}

TEST(AnimationOptions, NewOptionsThatDoNotFitAreRefused)
{
    // Each option given without the animation it depends on is refused, with the exact message for
    // that case.
    const struct {
        Args args;
        std::string error;
    } cases[] = {
        {{"--animate", "hole", "--pace", "even", "-o", "a.gif"},
         "--pace needs --animate draw; the hole and colour animations have one frame per picture"},
        {{"--animate", "draw", "--loop", "pingpong", "-o", "a.gif"},
         "--loop needs --animate hole or colour; a drawing starts again from the empty picture"},
        {{"--animate", "colour", "--hold-start", "1", "-o", "a.gif"},
         "--hold-start needs --animate draw; the hole and colour animations are loops without a first frame"},
        {{"--animate", "draw", "--frames", "10", "--duration", "2", "-o", "a.gif"},
         "--duration cannot be used with --frames: the drawing's frames are its duration times --fps"},
        {{"--animate", "hole", "--fps", "10", "--duration", "2", "-o", "a.gif"},
         "--duration cannot be used with --fps for a loop: its frames share the duration evenly"},
        {{"--animate", "draw", "--duration", "300", "--fps", "50", "-o", "a.gif"},
         "--duration times --fps must be at most 10000 frames, got 15000 frames"},
        {{"--animate", "hole", "--duration", "0.5", "-o", "a.gif"},
         "--duration must give each of the loop's 40 frames two hundredths of a second at least (0.80 s), got 0.50"},
        {{"--animate", "draw", "--duration", "0", "-o", "a.gif"}, "--duration must be 0.01..600, to the hundredth, got 0"},
        {{"--animate", "draw", "--pace", "fast", "-o", "a.gif"}, "--pace must be ease or even, got fast"},
        {{"--animate", "hole", "--loop", "back", "-o", "a.gif"}, "--loop must be forward or pingpong, got back"},
        {{"--animate", "draw", "--max-size", "0", "-o", "a.gif"},
         "--max-size must be a number of bytes, with K, M or G for KiB, MiB or GiB, got 0"},
        {{"--animate", "draw", "--max-size", "5MB", "-o", "a.gif"},
         "--max-size must be a number of bytes, with K, M or G for KiB, MiB or GiB, got 5MB"},
        {{"--pen-width", "0", "-o", "a.png"}, "--pen-width must be 1..64, got 0"},
        {{"--show-gears", "-o", "a.png"}, "--show-gears needs --animate"},
        {{"--pace", "even", "-o", "a.png"}, "--pace needs --animate"},
        {{"--max-size", "1M", "-o", "a.png"}, "--max-size needs --animate"},
        {{"--animate", "draw", "--size", "8193x600", "-o", "a.mp4"},
         "--size must be at most 8192 on a side for mp4 output, got 8193x600"},
    };
    // Worked limits in these messages: 300 s at 50 frames a second is 15,000 frames, above the
    // limit of 10,000. The hole loop's 40 frames at two hundredths each need 0.80 s, so 0.5 s is
    // refused. The mp4 and webm formats allow at most 8192 on a side.
    for (const auto& c : cases)
        EXPECT_EQ(ParseArguments(c.args).error, c.error) << ::testing::PrintToString(c.args);
    // The help text must list each of the newer options in its usage form.
    const std::string help = HelpText();
    for (const char* option : {"--pace ease|even", "--duration SECONDS", "--hold-start SECONDS",
                               "--loop forward|pingpong", "--show-gears", "--pen-width N", "--max-size BYTES"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

// Frame k ends at (k + 1) / fps; the drawing's last frame the hold later.
TEST(AnimationFrames, EndsAndMarks)
{
    AnimationSettings draw;
    draw.kind = AnimationKind::Draw;
    // By default a drawing has 120 frames at 30 frames a second. Frame 0 ends at 1/30 s, which is
    // 3.33 hundredths and comes out as 3. Frame 1 ends at 6.67 hundredths, which comes out as 7,
    // so the result is rounded to the nearest unit.
    EXPECT_EQ(InUnits(FrameEnd(0, 120, draw), 100), 3);
    EXPECT_EQ(InUnits(FrameEnd(1, 120, draw), 100), 7);
    EXPECT_EQ(InUnits(FrameEnd(118, 120, draw), 100), 397);
    // Frame 119 ends at 120/30 = 4 s, and the 2 s hold after the last frame adds 200 hundredths,
    // giving 600.
    EXPECT_EQ(InUnits(FrameEnd(119, 120, draw), 100), 600) << "4 s of drawing and the 2 s hold";
    EXPECT_EQ(InUnits(FrameEnd(119, 120, draw), 1000), 6000);
    AnimationSettings colour = draw;
    colour.kind = AnimationKind::ColourPosition;
    // For a loop, frame 19 of 20 ends at 20/30 s = 666.7 ms, which gives 667, with no hold added.
    EXPECT_EQ(InUnits(FrameEnd(19, 20, colour), 1000), 667) << "a loop has no hold";
    colour.durationCentiseconds = 250;
    // With a duration set, a loop shares it evenly over its frames: 2500 ms / 38 = 65.8 ms, which
    // gives 66 for frame 0.
    EXPECT_EQ(InUnits(FrameEnd(0, 38, colour), 1000), 66) << "2.5 s shared over 38 frames";
    EXPECT_EQ(InUnits(FrameEnd(37, 38, colour), 1000), 2500);
    draw.holdStartCentiseconds = 50;
    // The start hold of 50 hundredths is added to every frame end: 3.33 + 50 gives 53, and 600 +
    // 50 gives 650.
    EXPECT_EQ(InUnits(FrameEnd(0, 120, draw), 100), 53) << "the first frame held half a second";
    EXPECT_EQ(InUnits(FrameEnd(119, 120, draw), 100), 650) << "both holds";

    // Ping-pong plays the frames forward and then back, without repeating either end, so 4 frames
    // make 6. A single frame gives just {0}.
    EXPECT_EQ(LoopOrderOf(4, LoopOrder::Forward), (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(LoopOrderOf(4, LoopOrder::PingPong), (std::vector<std::int32_t>{0, 1, 2, 3, 2, 1}));
    EXPECT_EQ(LoopOrderOf(1, LoopOrder::PingPong), (std::vector<std::int32_t>{0}));
}

TEST(SegmentTap, CountsSegmentsAndStopsAtEachMarkWithThePathDrawnUpToIt)
{
    BoundsSurface inner;
    std::vector<std::int64_t> seen;
    // The marks are segment counts, listed in order. The callback receives the index of the mark,
    // and the test checks that this index equals the number of calls made so far. The repeated 3
    // fires twice, one call after the other.
    SegmentTap tap(inner, {1, 3, 3, 6}, [&](std::size_t mark) {
        EXPECT_EQ(static_cast<std::int64_t>(mark), static_cast<std::int64_t>(seen.size()));
        // Records the right edge of the inner surface's box at each mark, which shows how far
        // along x the path had been drawn when the callback ran.
        seen.push_back(inner.box().right);
    });
    // Moving to a point and drawing a line to that same point adds no segment.
    tap.moveTo(0, 0);
    tap.lineTo(0, 0);
    EXPECT_EQ(tap.segments(), 0) << "the start point is no segment";
    const PathPoint path[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};
    tap.drawPath(path);
    // A line to (6, 0), the point already reached, leaves the count at 6: the six points of the
    // path give one segment each.
    tap.lineTo(6, 0);
    EXPECT_EQ(tap.segments(), 6);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 3, 3, 6})) << "the point reached at each mark";
    EXPECT_EQ(tap.pixelSurface(), nullptr) << "drawn in step order, never in layers";
}

TEST(AnimationRun, ShowsItsFramesAsProgressOnATerminal)
{
    // A small animation of 8 frames, written to "-", so the bytes go to the VectorSink and the
    // progress lines name the output "-".
    RenderOptions options;
    options.animation.kind = AnimationKind::Draw;
    options.animation.frames = 8;
    options.format = PictureFormat::Gif;
    options.size = {64, 48};
    options.output = "-";
    std::ostringstream out;
    std::ostringstream err;
    VectorSink picture;
    // The two flag values of the console differ from those in the failing-run test below, which
    // expects no progress in its error text.
    Console console{out, err, picture, true, false};
    // "\r\x1b[K" moves to the start of the line and clears it, and the 20-character bar fills by
    // the frames done: at 4 of 8 frames, 10 marks and 50%.
    EXPECT_EQ(RunRender(options, {}, console), kExitDone) << err.str();
    // Each frame by its number, with a bar of how far the frames are.
    EXPECT_NE(err.str().find("\r\x1b[K-: drawing frame 4/8 [##########          ] 50% 0:00"), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("\r\x1b[K-: drawing frame 8/8 [####################] 100% 0:00"), std::string::npos)
        << err.str();
    EXPECT_TRUE(err.str().ends_with("\r\x1b[K")) << "the line is taken away at the end";
    // The first six bytes of any GIF89a file are its signature.
    EXPECT_EQ(picture.bytes().size() > 6 ? std::string(picture.bytes().begin(), picture.bytes().begin() + 6) : "",
              "GIF89a");
}

// The figure fails before its first frame, while the drawing is counted:
// the window's message, status 1, the old file untouched and no other left.
TEST(AnimationRun, AFigureThatFailsKeepsItsMessageAndLeavesTheOldFile)
{
    // Each format is checked with each kind of animation.
    for (const PictureFormat format : {PictureFormat::Gif, PictureFormat::Webp}) {
        for (const AnimationKind kind : {AnimationKind::Draw, AnimationKind::ColourPosition}) {
            test::TempDir dir;
            // The old file holds the 13 bytes of "old animation", which the check below looks for
            // unchanged.
            std::ofstream(dir / "old.gif") << "old animation";
            RenderOptions options;
            // A G2 of 0 makes the figure fail.
            options.figure.g2 = 0;
            options.animation.kind = kind;
            options.format = format;
            options.output = dir / "old.gif";
            std::ostringstream out;
            std::ostringstream err;
            VectorSink picture;
            Console console{out, err, picture, false, false};
            EXPECT_EQ(RunRender(options, {}, console), kExitFigureFailed);
            // Only the message of the error is written, with the program's name in front of it and
            // nothing else.
            EXPECT_EQ(err.str(), "gyrandel3-render: " + std::string(EInvalidOp().what()) + "\n");
            EXPECT_EQ(test::ReadBytes(dir / "old.gif").size(), 13u);
            // The directory still holds only the old file, so no partial or temporary output was
            // left behind.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
        }
    }
}

} // namespace
} // namespace gyr::cli
