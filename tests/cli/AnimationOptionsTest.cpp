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

TEST(AnimationOptions, DrawingTakesTheStillDefaultsAndLoopsTheSeriesDefaults)
{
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

    const ParseResult hole = ParseArguments(Args{"--animate", "hole", "-o", "-", "--format", "webp", "--fps", "12"});
    ASSERT_TRUE(hole.ok()) << hole.error;
    EXPECT_EQ(hole.options.animation.kind, AnimationKind::PenHole);
    EXPECT_EQ(hole.options.animation.fps, 12);
    EXPECT_EQ(hole.options.format, PictureFormat::Webp);
    EXPECT_EQ(hole.options.figure.holeMax, 20) << "the series panel's hole max";
    EXPECT_EQ(hole.options.size.width, 640) << "the series' pictures";
    EXPECT_EQ(hole.options.background, 1);

    const ParseResult colour = ParseArguments(Args{"--animate", "colour", "-o", "c.webp", "--background", "black"});
    ASSERT_TRUE(colour.ok()) << colour.error;
    EXPECT_EQ(colour.options.animation.kind, AnimationKind::ColourPosition);
    EXPECT_EQ(colour.options.background, 0);
}

TEST(AnimationOptions, TheHoldIsSecondsToTheHundredth)
{
    for (const auto& [text, hundredths] : {std::pair{"0", 0}, {"2", 200}, {"0.5", 50}, {"1.25", 125}, {"60", 6000},
                                           {"60.00", 6000}, {"07.1", 710}}) {
        const ParseResult r = ParseArguments(Args{"--animate", "draw", "-o", "a.gif", "--hold", text});
        ASSERT_TRUE(r.ok()) << text << ": " << r.error;
        EXPECT_EQ(r.options.animation.holdCentiseconds, hundredths) << text;
    }
    for (const char* bad : {"", ".5", "1.", "1.234", "-1", "+1", "60.01", "100", "1e1", "1,5", " 1"}) {
        const ParseResult r = ParseArguments(Args{"--animate", "draw", "-o", "a.gif", "--hold", bad});
        EXPECT_EQ(r.error, std::string("--hold must be 0..60, to the hundredth, got ") + (*bad ? bad : "nothing"))
            << bad;
    }
}

TEST(AnimationOptions, OptionsThatDoNotFitTheAnimationAreRefused)
{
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
         "--animate needs gif or webp output (-o FILE.gif or FILE.webp, or --format), got bmp output"},
        {{"--frames", "10", "-o", "a.png"}, "--frames needs --animate"},
        {{"--hold", "1", "-o", "a.png"}, "--hold needs --animate"},
        {{"--series", "hole", "--format", "gif"},
         "gif output needs --animate draw, hole or colour; a still picture is bmp, png, svg or pdf"},
        {{"--animate", "draw", "-o", "a.gif", "--bmp-depth", "16"}, "--bmp-depth needs BMP output, got gif output"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseArguments(c.args).error, c.error) << ::testing::PrintToString(c.args);
    const std::string help = HelpText();
    for (const char* option : {"--animate draw|hole|colour|none", "--frames N", "--fps N", "--hold SECONDS"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

// Frame k ends at (k + 1) / fps; the drawing's last frame the hold later.
TEST(AnimationFrames, EndsAndMarks)
{
    AnimationSettings draw;
    draw.kind = AnimationKind::Draw;
    EXPECT_EQ(InUnits(FrameEnd(0, 120, draw), 100), 3);
    EXPECT_EQ(InUnits(FrameEnd(1, 120, draw), 100), 7);
    EXPECT_EQ(InUnits(FrameEnd(118, 120, draw), 100), 397);
    EXPECT_EQ(InUnits(FrameEnd(119, 120, draw), 100), 600) << "4 s of drawing and the 2 s hold";
    EXPECT_EQ(InUnits(FrameEnd(119, 120, draw), 1000), 6000);
    AnimationSettings colour = draw;
    colour.kind = AnimationKind::ColourPosition;
    EXPECT_EQ(InUnits(FrameEnd(19, 20, colour), 1000), 667) << "a loop has no hold";

    EXPECT_EQ(DrawingFrameMarks(10, 4), (std::vector<std::int64_t>{3, 5, 8}));
    EXPECT_EQ(DrawingFrameMarks(2, 4), (std::vector<std::int64_t>{1, 1, 2})) << "repeated marks: frames showing nothing new";
    EXPECT_TRUE(DrawingFrameMarks(13681, 1).empty());
}

TEST(SegmentTap, CountsSegmentsAndStopsAtEachMarkWithThePathDrawnUpToIt)
{
    BoundsSurface inner;
    std::vector<std::int64_t> seen;
    SegmentTap tap(inner, {1, 3, 3, 6}, [&](std::size_t mark) {
        EXPECT_EQ(static_cast<std::int64_t>(mark), static_cast<std::int64_t>(seen.size()));
        seen.push_back(inner.box().right);
    });
    tap.moveTo(0, 0);
    tap.lineTo(0, 0);
    const PathPoint path[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
    tap.drawPath(path);
    EXPECT_EQ(tap.segments(), 6);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 2, 2, 5})) << "the point reached at each mark";
    EXPECT_EQ(tap.pixelSurface(), nullptr) << "drawn in step order, never in layers";
}

TEST(AnimationRun, ShowsItsFramesAsProgressOnATerminal)
{
    RenderOptions options;
    options.animation.kind = AnimationKind::Draw;
    options.animation.frames = 8;
    options.format = PictureFormat::Gif;
    options.size = {64, 48};
    options.output = "-";
    std::ostringstream out;
    std::ostringstream err;
    VectorSink picture;
    Console console{out, err, picture, true, false};
    EXPECT_EQ(RunRender(options, {}, console), kExitDone) << err.str();
    EXPECT_NE(err.str().find("\r\x1b[K-: drawing 8 frames [##########          ] 50% 0:00"), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("\r\x1b[K-: drawing 8 frames [####################] 100% 0:00"), std::string::npos)
        << err.str();
    EXPECT_TRUE(err.str().ends_with("\r\x1b[K")) << "the line is taken away at the end";
    EXPECT_EQ(picture.bytes().size() > 6 ? std::string(picture.bytes().begin(), picture.bytes().begin() + 6) : "",
              "GIF89a");
}

// The figure fails before its first frame, while the drawing is counted:
// the window's message, status 1, the old file untouched and no other left.
TEST(AnimationRun, AFigureThatFailsKeepsItsMessageAndLeavesTheOldFile)
{
    for (const PictureFormat format : {PictureFormat::Gif, PictureFormat::Webp}) {
        for (const AnimationKind kind : {AnimationKind::Draw, AnimationKind::ColourPosition}) {
            test::TempDir dir;
            std::ofstream(dir / "old.gif") << "old animation";
            RenderOptions options;
            options.figure.g2 = 0;
            options.animation.kind = kind;
            options.format = format;
            options.output = dir / "old.gif";
            std::ostringstream out;
            std::ostringstream err;
            VectorSink picture;
            Console console{out, err, picture, false, false};
            EXPECT_EQ(RunRender(options, {}, console), kExitFigureFailed);
            EXPECT_EQ(err.str(), "gyrandel3-render: " + std::string(EInvalidOp().what()) + "\n");
            EXPECT_EQ(test::ReadBytes(dir / "old.gif").size(), 13u);
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
        }
    }
}

} // namespace
} // namespace gyr::cli
