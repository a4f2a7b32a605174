// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Options.h"
#include "render/CycleCount.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gyr::cli {
namespace {

using Args = std::vector<std::string>;

TEST(Options, DefaultsAreTheWindowsAndTheSaveCommandsSize)
{
    // Only the arguments are passed, so the settings readers take their default. The .bmp
    // extension picks BMP at its default depth of 24.
    const ParseResult r = ParseArguments(Args{"-o", "a.bmp"});
    ASSERT_TRUE(r.ok()) << r.error;
    const RenderOptions& o = r.options;
    const FigureSettings window;
    EXPECT_EQ(o.figure.g1, 110);
    EXPECT_EQ(o.figure.g2, 38);
    EXPECT_EQ(o.figure.g3, 20);
    // The cycle count of 38 is worked out from the gears 110, 38 and 20, not read from an option.
    EXPECT_EQ(o.figure.cycleCount, 38);
    EXPECT_EQ(o.figure.hole, 10);
    EXPECT_EQ(o.figure.holeMax, 10);
    EXPECT_EQ(o.figure.slow, 1);
    // The colour angle default is compared with a default FigureSettings rather than with a
    // number.
    EXPECT_EQ(o.figure.colourAngle, window.colourAngle);
    EXPECT_EQ(o.figure.colourPosition, 0);
    EXPECT_EQ(o.background, 0);
    EXPECT_EQ(o.size.width, 800);
    EXPECT_EQ(o.size.height, 600);
    EXPECT_EQ(o.format, PictureFormat::Bmp);
    EXPECT_EQ(o.bmpDepth, 24);
    EXPECT_EQ(o.series, SeriesKind::None);
    EXPECT_EQ(o.compression, Compression::Default);
    // A thread count of 0 stands for one thread a processor.
    EXPECT_EQ(o.threads, 0) << "one thread a processor";
}

// Both --opt value and --opt=value forms appear. White gives background 1. The upper-case
// extension .PNG still picks PNG. The size 16384x12288 is 201326592 pixels, under the 268435456
// limit.
TEST(Options, EveryOptionReadsItsValue)
{
    const ParseResult r = ParseArguments(Args{
        "--g1", "17", "--g2=143", "--g3", "144", "--g2-placement", "out", "--g3-placement", "out", "--g3-rotation",
        "clock", "--hole-max", "30", "--hole", "25", "--colour-position", "19", "--colour-angle", "18", "--slow", "100",
        "--background", "white", "--size", "16384x12288", "--output", "poster.PNG", "-q", "--compression", "best",
        "--threads", "3"});
    ASSERT_TRUE(r.ok()) << r.error;
    const RenderOptions& o = r.options;
    EXPECT_EQ(o.figure.g1, 17);
    EXPECT_EQ(o.figure.g2, 143);
    EXPECT_EQ(o.figure.g3, 144);
    EXPECT_EQ(o.figure.cycleCount, 20592);
    EXPECT_EQ(o.figure.g2Placement, 1);
    EXPECT_EQ(o.figure.g3Placement, 1);
    EXPECT_EQ(o.figure.g3Rotation, 1);
    EXPECT_EQ(o.figure.holeMax, 30);
    EXPECT_EQ(o.figure.hole, 25);
    EXPECT_EQ(o.figure.colourPosition, 19);
    EXPECT_EQ(o.figure.colourAngle, 18);
    EXPECT_EQ(o.figure.slow, 100);
    EXPECT_EQ(o.background, 1);
    EXPECT_EQ(o.size.width, 16384);
    EXPECT_EQ(o.size.height, 12288);
    EXPECT_EQ(o.output, "poster.PNG");
    EXPECT_EQ(o.format, PictureFormat::Png);
    EXPECT_TRUE(o.quiet);
    EXPECT_EQ(o.compression, Compression::Best);
    EXPECT_EQ(o.threads, 3);
}

// Both orders give the same figure. Sample 15 is applied before every other option whatever its
// place on the line, then --g1 96 replaces only its g1. Its other values, and the cycle count
// worked out from 96, 28 and 86, stay.
TEST(Options, TheSampleComesFirstAndEveryOtherOptionOverridesIt)
{
    for (const Args& args : {Args{"--sample", "15", "--g1", "96", "-o", "x.svg"},
                             Args{"--g1", "96", "--sample", "15", "-o", "x.svg"}}) {
        const ParseResult r = ParseArguments(args);
        ASSERT_TRUE(r.ok()) << r.error;
        const FigureSettings& f = r.options.figure;
        EXPECT_EQ(f.g1, 96);
        EXPECT_EQ(f.g2, 28);
        EXPECT_EQ(f.g3, 86);
        EXPECT_EQ(f.hole, 9);
        EXPECT_EQ(f.colourPosition, 6);
        EXPECT_EQ(f.colourAngle, 9);
        EXPECT_EQ(f.g2Placement, 1);
        EXPECT_EQ(f.cycleCount, 301) << "the cycle count follows the gears: 96, 28, 86";
        EXPECT_EQ(r.options.format, PictureFormat::Svg);
    }
}

TEST(Options, ASeriesDrawsTheWindowsSeriesPicturesUnlessToldOtherwise)
{
    // A series needs no -o. Left to its defaults, it draws 640x480 on white (1) into the current
    // folder.
    const ParseResult colour = ParseArguments(Args{"--series", "colour"});
    ASSERT_TRUE(colour.ok()) << colour.error;
    EXPECT_EQ(colour.options.series, SeriesKind::ColourPosition);
    EXPECT_EQ(colour.options.size.width, 640);
    EXPECT_EQ(colour.options.size.height, 480);
    EXPECT_EQ(colour.options.background, 1);
    EXPECT_EQ(colour.options.outDir, ".");

    // Explicit size, background and format replace the series defaults, and the hole series raises
    // the hole max to 20.
    const ParseResult hole = ParseArguments(
        Args{"--series", "hole", "--size", "1024x768", "--background", "black", "--format", "png", "--out-dir", "out"});
    ASSERT_TRUE(hole.ok()) << hole.error;
    EXPECT_EQ(hole.options.series, SeriesKind::PenHole);
    EXPECT_EQ(hole.options.figure.holeMax, 20) << "the series panel's hole max";
    EXPECT_EQ(hole.options.size.width, 1024);
    EXPECT_EQ(hole.options.background, 0);
    EXPECT_EQ(hole.options.format, PictureFormat::Png);
    EXPECT_EQ(hole.options.outDir, "out");
}

TEST(Options, HelpAndVersionWinOverEverythingElse)
{
    // Help set beside valid options, and version set after an unknown option, both still come
    // through.
    EXPECT_TRUE(ParseArguments(Args{"--g2", "7", "--help"}).options.help);
    EXPECT_TRUE(ParseArguments(Args{"-h"}).options.help);
    EXPECT_TRUE(ParseArguments(Args{"--bogus", "--version"}).options.version);
    EXPECT_EQ(VersionText(), "gyrandel3-render 1.0\n");
    const std::string help = HelpText();
    // Each option name must appear somewhere in the help text.
    for (const char* option : {"--g1", "--g2", "--g3", "--g2-placement", "--g3-placement", "--g3-rotation", "--hole",
                               "--hole-max", "--colour-position", "--colour-angle", "--slow", "--background", "--size",
                               "--sample", "-o, --output", "--format", "--bmp-depth", "--series", "--out-dir", "--name",
                               "--info", "--quiet", "--help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // The descriptions as running text, whatever the wrapping.
    std::string flowing;
    // Drops any space that follows a space and turns each newline into a space, so a range wrapped
    // onto an indented next line still reads as one phrase.
    for (const char c : help)
        if (!(c == ' ' && !flowing.empty() && flowing.back() == ' '))
            flowing += c == '\n' ? ' ' : c;
    for (const char* rangeAndDefault : {"(10..144; default 110)", "(0..19; default 0)", "(1..100; default 1)",
                                        "(1, 2, 3, 6, 9 or 18; default 1)", "default 800x600"})
        EXPECT_NE(flowing.find(rangeAndDefault), std::string::npos) << rangeAndDefault;
    // Every help line must be at most 79 characters. The loop expects each line, the last
    // included, to end in '\n'.
    std::size_t start = 0;
    while (start < help.size()) {
        const std::size_t end = help.find('\n', start);
        EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
        start = end + 1;
    }
}

// Each bad command line gives exactly one message that names the option,
// what it allows and what was given.
TEST(Options, BadInputGivesOneMessageNamingTheOptionTheValueAndWhatIsAllowed)
{
    const std::string size = "--size must be WIDTHxHEIGHT with sides 1..32767 and at most 268435456 pixels, got ";
    const struct {
        Args args;
        std::string error;
    } cases[] = {
        {{"--g2", "7", "-o", "a.bmp"}, "--g2 must be 10..144, got 7"},
        {{"--g1", "145"}, "--g1 must be 10..144, got 145"},
        {{"--g3", "2O"}, "--g3 must be 10..144, got 2O"},
        {{"--g3", "+20"}, "--g3 must be 10..144, got +20"},
        {{"--g1", "0x10"}, "--g1 must be 10..144, got 0x10"},
        {{"--g1", "99999999999"}, "--g1 must be 10..144, got 99999999999"},
        {{"--g2-placement", "sideways"}, "--g2-placement must be in or out, got sideways"},
        {{"--g3-rotation", "Clock"}, "--g3-rotation must be clock or anticlock, got Clock"},
        {{"--colour-angle", "4"}, "--colour-angle must be 1, 2, 3, 6, 9 or 18, got 4"},
        {{"--colour-position", "20"}, "--colour-position must be 0..19, got 20"},
        {{"--slow", "0"}, "--slow must be 1..100, got 0"},
        {{"--hole-max", "15"}, "--hole-max must be 10, 20 or 30, got 15"},
        {{"--hole", "11", "-o", "a.bmp"}, "--hole must be 0..10 (the hole max), got 11"},
        {{"--hole", "-1"}, "--hole must be 0..hole max, got -1"},
        {{"--background", "grey"}, "--background must be black or white, got grey"},
        {{"--sample", "31"}, "--sample must be 0..30, got 31"},
        {{"--bmp-depth", "8"}, "--bmp-depth must be 16, 24 or 32, got 8"},
        {{"--format", "jpeg"}, "--format must be bmp, png, svg, pdf, gif, webp, mp4, webm or hpgl, got jpeg"},
        {{"--series", "angle"}, "--series must be colour or hole, got angle"},
        {{"--size", "800x"}, size + "800x"},
        {{"--size", "0x600"}, size + "0x600"},
        {{"--size", "-5x5"}, size + "-5x5"},
        {{"--size", "99999999x2"}, size + "99999999x2"},
        {{"--size", "32768x1"}, size + "32768x1"},
        {{"--size", "32767x8193"}, size + "32767x8193"},
        {{"--size", "800*600"}, size + "800*600"},
        {{"--size", " 800x600"}, size + " 800x600"},
        {{"--size"}, size + "nothing"},
        {{"--g1"}, "--g1 must be 10..144, got nothing"},
        {{"-o"}, "-o must be a file name, or - for standard output, got nothing"},
        {{"-o", ""}, "-o must be a file name, or - for standard output, got nothing"},
        {{"--g1="}, "--g1 must be 10..144, got nothing"},
        {{"--g2", "3\n4"}, "--g2 must be 10..144, got 3?4"},
        {{"--bogus"}, "unknown option --bogus (see --help)"},
        {{"--bogus=1"}, "unknown option --bogus (see --help)"},
        {{"-x"}, "unknown option -x (see --help)"},
        {{"picture.bmp"}, "unexpected argument picture.bmp (options start with --; see --help)"},
        {{"-"}, "unexpected argument - (options start with --; see --help)"},
        {{"--quiet=yes", "-o", "a.bmp"}, "--quiet takes no value, got --quiet=yes"},
        {{}, "-o must be given: a file name, or - for standard output, got nothing"},
        {{"-o", "picture.jpg"}, "-o must end in .bmp, .png, .svg or .pdf (or --format must say the format), got picture.jpg"},
        {{"-o", "picture"}, "-o must end in .bmp, .png, .svg or .pdf (or --format must say the format), got picture"},
        {{"-o", "-"}, "--format must be given with -o - (bmp, png, svg or pdf), got nothing"},
        {{"-o", "a.png", "--bmp-depth", "16"}, "--bmp-depth needs BMP output, got png output"},
        {{"-o", "-", "--format", "png", "--info"}, "--info cannot be used with -o -, which gives standard output to the picture"},
        {{"--name", "-o", "a.bmp"}, "-o cannot be used with --name, which draws nothing"},
        {{"--series", "colour", "-o", "a.bmp"}, "-o cannot be used with --series, which names its own files (see --out-dir)"},
        {{"--series", "colour", "--colour-position", "3"},
         "--colour-position cannot be used with --series colour, which draws every colour position"},
        {{"--series", "hole", "--hole", "3"}, "--hole cannot be used with --series hole, which draws every pen hole"},
        {{"--out-dir", "x", "-o", "a.bmp"}, "--out-dir needs --series; a single picture goes where -o says"},
        {{"--compression", "max", "-o", "a.png"}, "--compression must be fast, default or best, got max"},
        {{"--compression", "fast", "-o", "a.bmp"}, "--compression needs png or webp output, got bmp output"},
        {{"--compression", "best", "--series", "hole"}, "--compression needs png or webp output, got bmp output"},
        {{"--threads", "0", "-o", "a.png"}, "--threads must be 1..1024, got 0"},
        {{"--threads", "1025", "-o", "a.png"}, "--threads must be 1..1024, got 1025"},
    };
    for (const auto& c : cases) {
        const ParseResult r = ParseArguments(c.args);
        // Each case must give exactly this message, so a message that changes wording or names
        // another option fails here.
        EXPECT_EQ(r.error, c.error) << ::testing::PrintToString(c.args);
    }
    // ErrorLine puts the program name and a colon before the message.
    EXPECT_EQ(ErrorLine("--g2 must be 10..144, got 7"), "gyrandel3-render: --g2 must be 10..144, got 7");
}

// Each option of a setting changes that setting and no other: an option
// tied to a neighbouring field would pass a test that gives them all.
TEST(Options, EachSettingsOptionSetsItsOwnSettingAlone)
{
    const struct {
        const char* option;
        const char* value;
        // Pointer to the one int32 field of FigureSettings that the option should set.
        std::int32_t FigureSettings::*member;
        std::int32_t expected;
    } cases[] = {
        {"--g1", "96", &FigureSettings::g1, 96},
        {"--g2", "30", &FigureSettings::g2, 30},
        {"--g3", "24", &FigureSettings::g3, 24},
        {"--g2-placement", "out", &FigureSettings::g2Placement, 1},
        {"--g3-placement", "out", &FigureSettings::g3Placement, 1},
        {"--g3-rotation", "clock", &FigureSettings::g3Rotation, 1},
        {"--hole", "7", &FigureSettings::hole, 7},
        {"--hole-max", "30", &FigureSettings::holeMax, 30},
        {"--colour-position", "13", &FigureSettings::colourPosition, 13},
        {"--colour-angle", "9", &FigureSettings::colourAngle, 9},
        {"--slow", "42", &FigureSettings::slow, 42},
    };
    for (const auto& c : cases) {
        // -o a.bmp is added so that the line is otherwise valid.
        const ParseResult r = ParseArguments(Args{c.option, c.value, "-o", "a.bmp"});
        ASSERT_TRUE(r.ok()) << c.option << ": " << r.error;
        // The expectation is a default FigureSettings with only the one field changed. The cycle
        // count is worked out again, since a gear option changes it. Whole structs are compared,
        // so an option that also touched a neighbouring field would fail.
        FigureSettings expected;
        expected.*c.member = c.expected;
        expected.cycleCount = CycleCountOf(expected.g1, expected.g2, expected.g3);
        EXPECT_EQ(r.options.figure, expected) << c.option;
    }
}

// When a command line breaks several rules, the one checked first names the
// fault: the pen hole against its maximum, the series, the animation, what
// --name and --info exclude, then the format.
TEST(Options, OfSeveralFaultsTheFirstInTheOrderOfTheChecksIsNamed)
{
    // The first case breaks both the hole max and the series rule, but the hole against its
    // maximum of 20 is named. The second breaks the series rule and -o with a series, and the
    // series rule wins. The last has a still format under --animate and a BMP depth for PNG, and
    // the animation's format is named.
    const struct {
        Args args;
        std::string error;
    } cases[] = {
        {{"--hole-max", "20", "--hole", "25", "--series", "hole"}, "--hole must be 0..20 (the hole max), got 25"},
        {{"--series", "hole", "--hole", "3", "-o", "a.bmp"},
         "--hole cannot be used with --series hole, which draws every pen hole"},
        {{"--frames", "5", "--out-dir", "x", "-o", "a.bmp"}, "--frames needs --animate"},
        {{"--animate", "hole", "--frames", "3", "--hold", "1", "-o", "a.gif"},
         "--frames needs --animate draw; the hole and colour animations have one frame per picture"},
        {{"--animate", "draw", "--name", "--info", "-o", "a.gif"}, "--name cannot be used with --animate"},
        {{"--name", "--info", "--out-dir", "x"}, "--out-dir needs --series; a single picture goes where -o says"},
        {{"-o", "-", "--info"}, "--info cannot be used with -o -, which gives standard output to the picture"},
        {{"-o", "picture.jpg", "--bmp-depth", "16"},
         "-o must end in .bmp, .png, .svg or .pdf (or --format must say the format), got picture.jpg"},
        {{"--animate", "draw", "-o", "a.png", "--bmp-depth", "16"},
         "--animate needs gif, webp, mp4 or webm output (-o FILE.gif, FILE.webp, FILE.mp4 or FILE.webm, or "
         "--format), got png output"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseArguments(c.args).error, c.error) << ::testing::PrintToString(c.args);
}

TEST(Options, SizesUpToTheLimitsAndFormatsByNameOrExtension)
{
    // X is read in either case. 16384x16384 is exactly 268435456 pixels, the limit itself, and is
    // accepted.
    for (const auto& [text, width, height] : {std::tuple{"640x480", 640, 480}, {"1X1", 1, 1},
                                              {"32767x8192", 32767, 8192}, {"16384x16384", 16384, 16384}}) {
        const ParseResult r = ParseArguments(Args{"--size", text, "-o", "a.bmp"});
        ASSERT_TRUE(r.ok()) << text << ": " << r.error;
        EXPECT_EQ(r.options.size.width, width);
        EXPECT_EQ(r.options.size.height, height);
    }
    const struct {
        Args args;
        PictureFormat format;
    } formats[] = {
        {{"-o", "a.bmp"}, PictureFormat::Bmp}, {{"-o", "dir.x/a.Svg"}, PictureFormat::Svg},
        {{"-o", "a.pdf"}, PictureFormat::Pdf}, {{"-o", "a.png.part", "--format", "bmp"}, PictureFormat::Bmp},
        {{"-o", "-", "--format", "svg"}, PictureFormat::Svg}, {{"-o", "noextension", "--format=pdf"}, PictureFormat::Pdf},
    };
    for (const auto& f : formats) {
        const ParseResult r = ParseArguments(f.args);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.options.format, f.format) << ::testing::PrintToString(f.args);
    }
}

// Whatever the command line, reading it ends in settings or in one line.
TEST(Options, AnyCommandLineGivesSettingsOrOneShortLine)
{
    // The pool mixes options, values and = with an empty string, "--", a string holding a zero
    // byte, newline, DEL and a high byte, and a number far too large for any integer.
    const std::vector<std::string> pool = {"--g1", "--g2=", "--size", "-o", "-", "--series", "hole", "--hole",
                                           "--hole-max", "30", "7", "800x600", "x", "--format", "svg", "--name",
                                           "--info", "--sample", "15", "a.png", "--out-dir", "=", "", "--",
                                           std::string("\0\n\x7f\xff", 4), "-99999999999999999999"};
    std::uint32_t seed = 12345;
    // A fixed seed and a simple multiply-and-add generator, so every run tries the same 5000
    // command lines.
    const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 5000; ++round) {
        Args args;
        // Each line has 0 to 6 arguments, the empty command line included.
        const std::uint32_t count = next() % 7;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::string arg = pool[next() % pool.size()];
            // One time in four, a random byte is appended, possibly a zero byte or a newline.
            if (next() % 4 == 0)
                arg += static_cast<char>(next() % 256);
            args.push_back(arg);
        }
        const ParseResult r = ParseArguments(args);
        // A line that parses has nothing more checked.
        if (r.ok())
            continue;
        // Whatever the input, an error must be one line shorter than 300 bytes.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << ::testing::PrintToString(args);
        EXPECT_LT(r.error.size(), 300u) << ::testing::PrintToString(args);
    }
}

} // namespace
} // namespace gyr::cli
