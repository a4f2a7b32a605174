// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line read the way GNU programs read theirs.

#include "cli/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gyr::cli {
namespace {

using Args = std::vector<std::string>;

// Settings files of these tests come from here, never from the disk.
SettingsTexts NoFiles()
{
    // Both readers return the same SettingsText, empty but for the note "not in this test",
    // whatever name is asked for.
    const auto none = [](const std::string&) { return SettingsText{{}, "not in this test"}; };
    return {none, none};
}

// Short flags bundle, so -qoa.png is -q, then -o with the value a.png. A value may be attached or
// given as the next argument, and --name=value equals --name value. Without --format, the
// extension picks the format. An explicit --format is accepted with names such as /dev/null or
// picture.data, which carry no picture extension to disagree with.
TEST(CommandLineConventions, ShortAndLongFormsSayTheSame)
{
    const struct {
        Args args;
        std::string output;
        PictureFormat format;
        bool quiet;
    } cases[] = {
        {{"-o", "a.png"}, "a.png", PictureFormat::Png, false},
        {{"-oa.png"}, "a.png", PictureFormat::Png, false},
        {{"--output=a.png"}, "a.png", PictureFormat::Png, false},
        {{"--output", "a.png"}, "a.png", PictureFormat::Png, false},
        {{"-qoa.png"}, "a.png", PictureFormat::Png, true},
        {{"-qo", "a.png"}, "a.png", PictureFormat::Png, true},
        {{"-q", "-o-", "--format", "svg"}, "-", PictureFormat::Svg, true},
        // A value is the next argument whatever it looks like.
        {{"-o", "-x.png"}, "-x.png", PictureFormat::Png, false},
        {{"-o", "--", "--format=png"}, "--", PictureFormat::Png, false},
        // After "--" nothing is an option; the program takes nothing else.
        {{"-o", "a.pdf", "--"}, "a.pdf", PictureFormat::Pdf, false},
        // Format names in any case, agreeing with the extension in any case.
        {{"--format", "PNG", "-o", "a.png"}, "a.png", PictureFormat::Png, false},
        {{"--format=Svg", "-o", "a.SVG"}, "a.SVG", PictureFormat::Svg, false},
        {{"--format", "pdf", "-o", "/dev/null"}, "/dev/null", PictureFormat::Pdf, false},
        {{"--format", "bmp", "-o", "picture.data"}, "picture.data", PictureFormat::Bmp, false},
    };
    for (const auto& c : cases) {
        const ParseResult r = ParseArguments(c.args, NoFiles());
        // ASSERT_TRUE returns from the whole test, so the first case that fails to parse hides the
        // cases after it; its arguments and error are printed.
        ASSERT_TRUE(r.ok()) << ::testing::PrintToString(c.args) << ": " << r.error;
        EXPECT_EQ(r.options.output, c.output) << ::testing::PrintToString(c.args);
        EXPECT_EQ(r.options.format, c.format) << ::testing::PrintToString(c.args);
        EXPECT_EQ(r.options.quiet, c.quiet) << ::testing::PrintToString(c.args);
    }
}

// -h after the unknown -x still sets help, so the flag is recorded on a line that also has an
// error, and -qV finds V inside a bundle. -o takes --help as its file name, and after "--" it is a
// plain argument, so neither of those sets help.
TEST(CommandLineConventions, HelpAndVersionInEveryFormButNotAsValuesOrAfterTheEnd)
{
    const struct {
        Args args;
        bool help, version;
    } cases[] = {
        {{"--help"}, true, false},   {{"-h"}, true, false},         {{"--version"}, false, true},
        {{"-V"}, false, true},       {{"-qV"}, false, true},        {{"--g1", "7", "-V"}, false, true},
        {{"-o", "--help"}, false, false}, {{"--", "--help"}, false, false}, {{"-x", "-h"}, true, false},
    };
    for (const auto& c : cases) {
        const ParseResult r = ParseArguments(c.args, NoFiles());
        // Only the two flags are compared, not ok(), since some of these lines also carry an
        // error.
        EXPECT_EQ(r.options.help, c.help) << ::testing::PrintToString(c.args);
        EXPECT_EQ(r.options.version, c.version) << ::testing::PrintToString(c.args);
    }
}

// Each message names the word at fault. A bundle reports its single bad letter, so -qx gives -x.
// --o is not taken as short for --output. -output reads as -o with the value "utput", leaving
// a.png as a stray argument. Format names appear in lower case whatever was typed, and --batch and
// --list-samples each list the only options they accept.
TEST(CommandLineConventions, WhatIsRefusedIsNamedInOneLine)
{
    const struct {
        Args args;
        std::string error;
    } cases[] = {
        {{"--", "--g1", "96"}, "unexpected argument --g1 (options start with --; see --help)"},
        {{"-o", "a.png", "--", "-q"}, "unexpected argument -q (options start with --; see --help)"},
        {{"-qx"}, "unknown option -x (see --help)"},
        {{"-q", "-o"}, "-o must be a file name, or - for standard output, got nothing"},
        {{"--o", "a.png"}, "unknown option --o (see --help)"},
        {{"-output", "a.png"}, "unexpected argument a.png (options start with --; see --help)"},
        {{"--format", "svg", "-o", "new.png"}, "--format svg disagrees with -o new.png, a name of a png picture"},
        {{"--format", "PNG", "-o", "x.gif", "--animate", "draw"},
         "--format png disagrees with -o x.gif, a name of a gif picture"},
        {{"--format", "jpeg"}, "--format must be bmp, png, svg, pdf, gif, webp, mp4, webm or hpgl, got jpeg"},
        {{"--jobs", "2", "-o", "a.png"}, "--jobs needs --batch"},
        {{"--batch", "jobs.txt", "--g1", "96"},
         "--g1 cannot be used with --batch, which takes only --jobs and --quiet; give it on the batch's lines"},
        {{"--batch", "jobs.txt", "-j", "0"}, "-j must be 1..1024, got 0"},
        {{"--list-samples", "--sample", "3"}, "--sample cannot be used with --list-samples, which takes only --info"},
        {{"--list-samples", "-o", "a.png"}, "--output cannot be used with --list-samples, which takes only --info"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseArguments(c.args, NoFiles()).error, c.error) << ::testing::PrintToString(c.args);
}

TEST(CommandLineConventions, BatchesAndTheSamplesListNeedNoPicture)
{
    // A batch takes its jobs from the named file, here - , and needs no -o; -qj3 bundles --quiet
    // with --jobs 3.
    const ParseResult batch = ParseArguments(Args{"-qj3", "--batch", "-"}, NoFiles());
    ASSERT_TRUE(batch.ok()) << batch.error;
    EXPECT_EQ(batch.options.batch, "-");
    EXPECT_EQ(batch.options.jobs, 3);
    EXPECT_TRUE(batch.options.quiet);

    // --info may come before --list-samples; neither needs a picture name.
    const ParseResult samples = ParseArguments(Args{"--info", "--list-samples"}, NoFiles());
    ASSERT_TRUE(samples.ok()) << samples.error;
    EXPECT_TRUE(samples.options.listSamples);
    EXPECT_TRUE(samples.options.info);
}

// An animation may be written back as a still picture.
TEST(CommandLineConventions, AnAnimationCanBeCalledOff)
{
    // The later --animate replaces the earlier one, so none turns the animation off and the still
    // format of a.png is accepted.
    const ParseResult r = ParseArguments(Args{"--animate", "draw", "--animate", "none", "-o", "a.png"}, NoFiles());
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_FALSE(r.options.animated());
}

} // namespace
} // namespace gyr::cli
