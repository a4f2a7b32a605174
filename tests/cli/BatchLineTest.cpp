// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/BatchLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gyr::cli {
namespace {

using Words = std::vector<std::string>;

TEST(BatchLine, WordsAreSplitAsAShellSplitsThemWithoutOne)
{
    const struct {
        std::string line;
        Words words;
    } cases[] = {
        {"--sample 3 -o a.png", {"--sample", "3", "-o", "a.png"}},
        {"  \t--g1\t\t96   ", {"--g1", "96"}},
        {"-o 'my picture.png'", {"-o", "my picture.png"}},
        {"-o \"my picture.png\"", {"-o", "my picture.png"}},
        {"-o my\\ picture.png", {"-o", "my picture.png"}},
        {"-o 'a\"b' \"c'd\"", {"-o", "a\"b", "c'd"}},
        {"-o \"a\\\"b\\\\c\\d\"", {"-o", "a\"b\\c\\d"}},
        {"-o 'a\\b'", {"-o", "a\\b"}},
        {"-o pre'mid dle'post", {"-o", "premid dlepost"}},
        {"-o ''", {"-o", ""}},
        {"-o \"\" -q", {"-o", "", "-q"}},
        {"-o a.png # the first", {"-o", "a.png"}},
        {"-o a#b.png", {"-o", "a#b.png"}},
        {"-o \\#b.png", {"-o", "#b.png"}},
        {"-o '#b.png'", {"-o", "#b.png"}},
        {"# only a comment", {}},
        {"-o $HOME/a.png", {"-o", "$HOME/a.png"}},
        {"-o ~/a.png", {"-o", "~/a.png"}},
        {"-o *.png", {"-o", "*.png"}},
        {"-o `rm -rf x`; echo", {"-o", "`rm", "-rf", "x`;", "echo"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const BatchLine line = SplitBatchLine(c.line);
        // Every line here must split cleanly, which shows as an empty error; the line itself is
        // printed when a check fails.
        EXPECT_EQ(line.error, "") << c.line;
        EXPECT_EQ(line.words, c.words) << c.line;
    }
}

// Columns count from 1 at the opening quote, so in -o 'a.png the quote is column 4. In "a\" the
// escaped quote does not close the string, so the opening quote is still named. A zero byte is
// refused even inside quotes; the string constructors with explicit lengths keep that byte, where
// a plain literal would end at it.
TEST(BatchLine, ALineThatCannotBeSplitSaysWhy)
{
    const struct {
        std::string line;
        std::string error;
    } cases[] = {
        {"-o 'a.png", "a quote ' at column 4 without its end"},
        {"-o \"a.png", "a quote \" at column 4 without its end"},
        {"-o \"a\\\"", "a quote \" at column 4 without its end"},
        {"-o a.png \\", "a backslash at the end of the line"},
        {std::string("-o a\0b", 6), "a zero byte in the line"},
        {std::string("-o 'a\0b'", 8), "a zero byte in the line"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitBatchLine(c.line).error, c.error) << c.line;
}

TEST(BatchLine, JobsAreTheLinesThatHoldWordsWithTheirNumbers)
{
    const std::vector<BatchLine> jobs = BatchJobsOf("# gallery\r\n\n--sample 1 -o a.png\r\n   \n-o 'b\n--sample 2 -o c.png");
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[0].number, 3);
    EXPECT_EQ(jobs[0].words, (Words{"--sample", "1", "-o", "a.png"})) << "a CR before the line end is not a word's";
    EXPECT_EQ(jobs[1].number, 5);
    EXPECT_EQ(jobs[1].error, "a quote ' at column 4 without its end") << "a quote never runs into the next line";
    EXPECT_EQ(jobs[2].number, 6);
    EXPECT_EQ(jobs[2].words, (Words{"--sample", "2", "-o", "c.png"})) << "the last line needs no line end";
    // Empty input gives no jobs at all.
    EXPECT_TRUE(BatchJobsOf("").empty());
}

} // namespace
} // namespace gyr::cli
