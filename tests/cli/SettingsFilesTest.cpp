// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Settings files: what pictures hold and --info writes, read back by
// --settings and --from at their place on the command line.

#include "cli/GivenOptions.h"
#include "cli/Options.h"
#include "cli/SettingsJson.h"
#include "render/CycleCount.h"
#include "samples/SampleSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace gyr::cli {
namespace {

using Args = std::vector<std::string>;

// Files by name, held in memory.
SettingsTexts FilesOf(std::map<std::string, std::string> files)
{
    // The lambda captures the map by copy, so the readers it returns stay valid after FilesOf
    // returns. A path not in the map gives no text and the same message a missing file gives.
    const auto read = [files](const std::string& path) {
        const auto found = files.find(path);
        return found == files.end() ? SettingsText{{}, "cannot be read: No such file or directory"}
                                    : SettingsText{found->second, {}};
    };
    // Both readers of SettingsTexts are the same lookup, so --settings and --from find the same
    // files.
    return {read, read};
}

// A failed parse is recorded with its arguments and error, but the options are returned anyway, so
// the caller's later checks still run.
RenderOptions Parsed(const Args& args, const SettingsTexts& files)
{
    const ParseResult r = ParseArguments(args, files);
    EXPECT_TRUE(r.ok()) << ::testing::PrintToString(args) << ": " << r.error;
    return r.options;
}

// Each command line is parsed and its settings are written as JSON. That JSON is read back through
// --settings with only -o beside it, and every field is compared. Writing the second result must
// then give the same text, byte for byte.
TEST(SettingsFiles, WhatAPictureHoldsGivesThatPictureAgain)
{
    // The cases cover every figure setting, the size at its 32767 limit, a BMP depth, each
    // animation kind, and holds of a hundredth of a second and of 60 seconds.
    const struct {
        const char* name;
        Args args;
    } cases[] = {
        {"every setting changed", {"--g1", "17", "--g2", "143", "--g3", "144", "--g2-placement", "out",
                                   "--g3-placement", "out", "--g3-rotation", "clock", "--hole-max", "30", "--hole",
                                   "25", "--colour-position", "19", "--colour-angle", "18", "--slow", "100",
                                   "--background", "white", "--size", "1x32767", "-o", "a.png"}},
        {"a BMP's depth", {"--sample", "7", "--bmp-depth", "16", "-o", "a.bmp"}},
        {"a drawing", {"--animate", "draw", "--frames", "7", "--fps", "50", "--hold", "0.05", "-o", "a.gif"}},
        {"a drawing held a whole minute", {"--animate", "draw", "--hold", "60", "-o", "a.webp"}},
        {"a loop of pen holes", {"--animate", "hole", "--fps", "1", "--background", "black", "-o", "a.webp"}},
        {"a loop of colours", {"--sample", "30", "--animate", "colour", "-o", "a.gif"}},
    };
    for (const auto& c : cases) {
        const RenderOptions first = Parsed(c.args, {});
        const std::string json = SettingsJson(first, first.figure);
        // The output is given again because a settings file holds no output (an "output" key is
        // refused as unknown).
        const Args again{"--settings", "f.json", "-o", first.output};
        const RenderOptions second = Parsed(again, FilesOf({{"f.json", json}}));
        EXPECT_EQ(second.figure, first.figure) << c.name;
        EXPECT_EQ(second.background, first.background) << c.name;
        EXPECT_EQ(second.size.width, first.size.width) << c.name;
        EXPECT_EQ(second.size.height, first.size.height) << c.name;
        EXPECT_EQ(second.bmpDepth, first.bmpDepth) << c.name;
        EXPECT_EQ(second.animation.kind, first.animation.kind) << c.name;
        EXPECT_EQ(second.animation.frames, first.animation.frames) << c.name;
        EXPECT_EQ(second.animation.fps, first.animation.fps) << c.name;
        EXPECT_EQ(second.animation.holdCentiseconds, first.animation.holdCentiseconds) << c.name;
        EXPECT_EQ(SettingsJson(second, second.figure), json) << c.name;
    }
}

// Sample 15 with a draw animation. The hold of 125 centiseconds is written as 1.25 seconds.
// frames, fps and pace are not set here, yet they are written with the values the options hold:
// 120, 30 and ease.
TEST(SettingsFiles, TheTextIsOneLineInAFixedOrder)
{
    RenderOptions options;
    options.figure = SampleSettings(*SampleOf(15));
    options.size = {640, 480};
    options.format = PictureFormat::Gif;
    options.animation.kind = AnimationKind::Draw;
    options.animation.holdCentiseconds = 125;
    EXPECT_EQ(SettingsJson(options, options.figure),
              "{\"version\":1,\"g1\":140,\"g2\":28,\"g3\":86,\"g2_placement\":\"out\",\"g3_placement\":\"in\","
              "\"g3_rotation\":\"anticlock\",\"hole\":9,\"hole_max\":10,\"colour_position\":6,\"colour_angle\":9,"
              "\"slow\":1,\"background\":\"black\",\"width\":640,\"height\":480,\"animate\":\"draw\",\"frames\":120,"
              "\"fps\":30,\"hold\":1.25,\"pace\":\"ease\"}");
}

// A file gives its settings where it stands: options after it override
// it, options before it are overridden, and the sample stays beneath all.
TEST(SettingsFiles, OptionsAfterAFileOverrideItAndOptionsBeforeItAreOverridden)
{
    // f.json gives g1, g2 and a size, and g.json gives only g2. A g3 no file or sample gives stays
    // 20. When --g1 96 comes before f.json the file's 50 wins, and when it comes after, 96 wins.
    // With two files, g.json's g2 of 70 replaces 60 while f.json's g1 of 50 stays. Sample 15 gives
    // g3 86 whether it comes before or after the file, and the file's g1 and g2 win in both
    // orders.
    const SettingsTexts files = FilesOf({{"f.json", R"({"version":1,"g1":50,"g2":60,"width":320,"height":200})"},
                                         {"g.json", R"({"version":1,"g2":70})"}});
    const struct {
        Args args;
        std::int32_t g1, g2, g3, width;
    } cases[] = {
        {{"--settings", "f.json", "--g1", "96"}, 96, 60, 20, 320},
        {{"--g1", "96", "--settings", "f.json"}, 50, 60, 20, 320},
        {{"--settings", "f.json", "--settings", "g.json"}, 50, 70, 20, 320},
        {{"--sample", "15", "--settings", "f.json"}, 50, 60, 86, 320},
        {{"--settings", "f.json", "--sample", "15"}, 50, 60, 86, 320},
        {{"--settings=f.json", "--size", "64x48"}, 50, 60, 20, 64},
    };
    for (const auto& c : cases) {
        Args args = c.args;
        // -o is added to every case so each parse has an output.
        args.insert(args.end(), {"-o", "a.png"});
        const RenderOptions o = Parsed(args, files);
        EXPECT_EQ(o.figure.g1, c.g1) << ::testing::PrintToString(c.args);
        EXPECT_EQ(o.figure.g2, c.g2) << ::testing::PrintToString(c.args);
        EXPECT_EQ(o.figure.g3, c.g3) << ::testing::PrintToString(c.args);
        // The cycle count always follows the gears the parse ends with, whichever source gave
        // them.
        EXPECT_EQ(o.figure.cycleCount, CycleCountOf(o.figure.g1, o.figure.g2, o.figure.g3));
        EXPECT_EQ(o.size.width, c.width) << ::testing::PrintToString(c.args);
    }
}

// A file holds every setting of its picture, so settings that a run then
// draws every value of are no conflict when they come from a file, only
// when given as options.
TEST(SettingsFiles, AFilesSettingsBreakNoRuleAboutOptionsGivenTogether)
{
    // still.json holds a pen hole, a colour position and a BMP depth, and drawing.json holds a
    // draw animation.
    const std::string still = R"({"version":1,"hole":5,"colour_position":7,"bmp_depth":16})";
    const std::string drawing = R"({"version":1,"animate":"draw","frames":10,"fps":20,"hold":1})";
    const SettingsTexts files = FilesOf({{"still.json", still}, {"drawing.json", drawing}});
    // The hole from still.json is no conflict with --series hole, but the same --hole given as an
    // option is. frames from drawing.json may stand beside --animate hole, but --frames as an
    // option may not. The file's bmp_depth is no conflict with png output, while --bmp-depth 16 as
    // an option is. The file's animation still needs animated output when nothing overrides it.
    const struct {
        Args args;
        std::string error;  // empty: read
    } cases[] = {
        {{"--settings", "still.json", "--series", "hole"}, ""},
        {{"--settings", "still.json", "--series", "colour", "--format", "png"}, ""},
        {{"--settings", "still.json", "--animate", "colour", "-o", "a.gif"}, ""},
        {{"--settings", "drawing.json", "--animate", "none", "-o", "a.png"}, ""},
        {{"--settings", "drawing.json", "--animate", "hole", "-o", "a.gif"}, ""},
        {{"--settings", "drawing.json", "-o", "a.png"},
         "--animate needs gif, webp, mp4 or webm output (-o FILE.gif, FILE.webp, FILE.mp4 or FILE.webm, or --format), "
         "got png output"},
        {{"--settings", "still.json", "--hole", "5", "--series", "hole"},
         "--hole cannot be used with --series hole, which draws every pen hole"},
        {{"--settings", "drawing.json", "--frames", "3", "--animate", "hole", "-o", "a.gif"},
         "--frames needs --animate draw; the hole and colour animations have one frame per picture"},
        {{"--settings", "still.json", "--bmp-depth", "16", "-o", "a.png"}, "--bmp-depth needs BMP output, got png output"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseArguments(c.args, files).error, c.error) << ::testing::PrintToString(c.args);
}

// Every file the reader cannot take is named with what is wrong, in one
// line, and nothing of it is used.
TEST(SettingsFiles, AnythingTheReaderDoesNotKnowIsRefusedInOneLine)
{
    // Every text is read as f.json, and each error is prefixed with "--settings f.json: ". Line
    // and column count from 1. A number is quoted as written (96.0, 1e2), and a control character
    // in a quoted value shows as "?". A list is refused with its length. Keys beside "settings"
    // must be record keys, so "colour" there is unknown. cycle_count is refused inside a settings
    // object.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "not JSON at line 1, column 1: expected a value, found the end"},
        {"{\"version\":1,}", "not JSON at line 1, column 14: expected a key in quotes"},
        {"{\"version\":1}\n{}", "not JSON at line 2, column 1: more after the end of the document"},
        {"[{\"version\":1},{\"version\":1}]",
         "holds a list of 2 (as --info writes for a series or --list-samples); give the settings of one picture"},
        {"\"g1\"", "must hold a JSON object, got a string"},
        {"{\"g1\":96}", "holds no \"version\" (settings as --info writes them start with \"version\": 1)"},
        {"{\"version\":2,\"g1\":96}", "holds settings of version 2; this program reads version 1"},
        {"{\"version\":\"1\"}", "\"version\" must be the number 1, got a string"},
        {"{\"version\":1.0}", "\"version\" must be 1, got 1.0"},
        {"{\"version\":1,\"colour\":3}", "unknown setting \"colour\""},
        {"{\"version\":1,\"output\":\"x.png\"}", "unknown setting \"output\""},
        {"{\"version\":1,\"cycle_count\":38}", "unknown setting \"cycle_count\""},
        {"{\"version\":1,\"size\":\"800x600\"}", "unknown setting \"size\""},
        {"{\"version\":1,\"g1\":\"96\"}", "\"g1\" must be a number, got a string"},
        {"{\"version\":1,\"g3_rotation\":1}", "\"g3_rotation\" must be a string, got a number"},
        {"{\"version\":1,\"g1\":9}", "\"g1\" must be 10..144, got 9"},
        {"{\"version\":1,\"g1\":96.0}", "\"g1\" must be 10..144, got 96.0"},
        {"{\"version\":1,\"g1\":1e2}", "\"g1\" must be 10..144, got 1e2"},
        {"{\"version\":1,\"hold\":0.005}", "\"hold\" must be 0..60, to the hundredth, got 0.005"},
        {"{\"version\":1,\"g3_rotation\":\"Clock\"}", "\"g3_rotation\" must be clock or anticlock, got Clock"},
        {"{\"version\":1,\"g1\":96,\"g1\":97}", "not JSON at line 1, column 26: the key \"g1\" comes twice"},
        {"{\"version\":1,\"width\":800}", "\"width\" needs \"height\""},
        {"{\"version\":1,\"width\":0,\"height\":600}",
         "\"width\" and \"height\" must be 1..32767 each and at most 268435456 pixels together, got 0 and 600"},
        {"{\"version\":1,\"width\":\"800\",\"height\":600}", "\"width\" must be a number, got a string"},
        {"{\"name\":\"x\",\"settings\":[]}", "\"settings\" must be an object, got a list"},
        {"{\"name\":\"x\",\"colour\":1,\"settings\":{\"version\":1}}", "unknown key \"colour\" beside \"settings\""},
        {"{\"version\":1,\"g1\":\"\\u0007\"}", "\"g1\" must be a number, got a string"},
        {"{\"version\":1,\"g2_placement\":\"in\\nout\"}", "\"g2_placement\" must be in or out, got in?out"},
    };
    for (const auto& c : cases) {
        const ParseResult r = ParseArguments(Args{"--settings", "f.json", "-o", "a.png"}, FilesOf({{"f.json", c.text}}));
        EXPECT_EQ(r.error, "--settings f.json: " + c.error) << c.text;
    }
    // Where the file or picture cannot be read, the reader's own words.
    EXPECT_EQ(ParseArguments(Args{"--from", "gone.png", "-o", "a.png"}, FilesOf({})).error,
              "--from gone.png: cannot be read: No such file or directory");
}

// A whole --info record is read for its "settings" object alone. The other keys beside it (name,
// file, format, cycle_count, points and the rest) are accepted. Background "white" reads as 1.
TEST(SettingsFiles, ARecordOfInfoIsReadForItsSettings)
{
    const std::string record =
        R"({"name":"S110038020_10000.png","file":"a.png","format":"png","settings":{"version":1,"g1":17,)"
        R"("background":"white","width":100,"height":90},"cycle_count":38,"points":13681,"exact_fallbacks":0,)"
        R"("bounding_box":{"left":1,"top":2,"right":3,"bottom":4},"seconds":0.5})";
    const RenderOptions o = Parsed({"--settings", "r.json", "-o", "b.png"}, FilesOf({{"r.json", record}}));
    EXPECT_EQ(o.figure.g1, 17);
    EXPECT_EQ(o.background, 1);
    EXPECT_EQ(o.size.width, 100);
    EXPECT_EQ(o.size.height, 90);
}

} // namespace
} // namespace gyr::cli
