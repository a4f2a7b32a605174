// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Batches run for real: jobs on every processor, a failing job among them,
// a batch from standard input, one asked to end part-way.

#include "tools/RenderProgram.h"

#include "support/Leftovers.h"
#include "support/RunningChild.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

namespace gyr {
namespace {

using Batch = test::ProgramInFolder;

// Lines that draw, lines that fail in every way a line can, comments.
const char* const kMixedBatch = R"(# the gallery, and some mistakes
--sample 1 --size 96x72 -o 'one picture.png'
--g2 7 -o bad.png
--sample 2 --size 96x72 --info -o two.svg   # this one speaks

-o missing/three.png --size 96x72
--sample 3 --size 96x72 -o "unclosed.png
--batch other.txt
-o - --format png
--name --sample 5
--sample 4 --size 96x72 -o four.gif --animate draw --frames 3
)";

TEST_F(Batch, AFailingJobStopsNoOtherAndTheWorstStatusIsTheBatchs)
{
    std::ofstream(dir / "jobs.txt") << kMixedBatch;
    const test::ChildResult r = run({"--batch", "jobs.txt", "--jobs", "2"});
    EXPECT_EQ(r.status, 2) << r.err;

    // The good jobs drew their pictures; the failing ones wrote nothing.
    const std::set<std::string> files = test::Entries(dir.path());
    EXPECT_EQ(files, (std::set<std::string>{"four.gif", "jobs.txt", "one picture.png", "two.svg"}));
    EXPECT_TRUE(test::ReadText(dir / "two.svg").starts_with("<?xml"));

    // Each failure once, with its file and line, as "FILE:LINE: message".
    for (const char* line :
         {"gyrandel3-render: jobs.txt:3: --g2 must be 10..144, got 7\n",
          "gyrandel3-render: jobs.txt:6: -o must name a file in an existing folder, got missing/three.png\n",
          "gyrandel3-render: jobs.txt:7: a quote \" at column 28 without its end\n",
          "gyrandel3-render: jobs.txt:8: --batch cannot be used on a batch's line\n",
          "gyrandel3-render: jobs.txt:9: -o - cannot be used on a batch's line: its jobs share no standard output\n"}) {
        const std::size_t at = r.err.find(line);
        EXPECT_NE(at, std::string::npos) << line << " in " << r.err;
        EXPECT_EQ(r.err.find(line, at + 1), std::string::npos) << "once: " << line;
    }
    // The summary ends the batch.
    EXPECT_NE(r.err.find("gyrandel3-render: batch: 4 of 9 jobs done, 5 failed (jobs.txt:3, jobs.txt:6, jobs.txt:7, "
                         "jobs.txt:8, jobs.txt:9) in "),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(r.err.ends_with(" s\n")) << r.err;
    // What the jobs printed, in the order of their lines.
    const std::size_t info = r.out.find("\"file\":\"two.svg\"");
    const std::size_t name = r.out.find(run({"--name", "--sample", "5"}).out);
    ASSERT_NE(info, std::string::npos) << r.out;
    ASSERT_NE(name, std::string::npos) << r.out;
    EXPECT_LT(info, name);
}

TEST_F(Batch, JobsComeFromStandardInputAndAllDoneIsStatusZero)
{
    test::ChildOptions piped;
    piped.input = "--size 64x48 -o a.png\n--size 64x48 -o b.pdf\r\n--list-samples\n";
    const test::ChildResult r = run({"--batch", "-"}, piped);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.starts_with("gyrandel3-render: batch: 3 jobs done in ")) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(r.out.starts_with("sample   g1")) << r.out;
    EXPECT_EQ((test::Entries(dir.path())), (std::set<std::string>{"a.png", "b.pdf"}));

    const test::ChildResult empty = run({"--batch", "-"}, test::ChildOptions{.input = "# nothing to do\n\n"});
    EXPECT_EQ(empty.status, 0);
    EXPECT_TRUE(empty.err.starts_with("gyrandel3-render: batch: 0 jobs done in ")) << empty.err;

    EXPECT_EQ(run({"--batch", "none.txt"}).err, "gyrandel3-render: --batch none.txt: cannot be read: No such file or "
                                               "directory\n");
}

// Jobs share the folder they write into and nothing else: many saving the
// same names at once all succeed and leave no temporary file.
TEST_F(Batch, JobsWritingTheSameNamesAtOnceAllSucceed)
{
    std::string jobs;
    for (int i = 0; i < 12; ++i)
        jobs += "--sample " + std::to_string(i) + " --size 80x60 -o same.png\n--size 80x60 -o other" +
                std::to_string(i % 3) + ".svg\n";
    std::ofstream(dir / "jobs.txt") << jobs;
    const test::ChildResult r = run({"--batch", "jobs.txt", "--jobs", "6"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.starts_with("gyrandel3-render: batch: 24 jobs done in ")) << r.err;
    EXPECT_EQ(test::Entries(dir.path()),
              (std::set<std::string>{"jobs.txt", "other0.svg", "other1.svg", "other2.svg", "same.png"}));
}

// A batch asked to end passes the signal to its running jobs, which take
// their unfinished files away, and then ends on it.
TEST_F(Batch, ABatchAskedToEndEndsItsJobsAndLeavesNoUnfinishedFile)
{
    std::ofstream(dir / "jobs.txt") << "--g1 17 --g2 143 --g3 144 --size " << test::kPosterSize
                                    << " -o a.png\n--g1 17 --g2 143 --g3 144 --size " << test::kPosterSize
                                    << " -o b.png\n";
    test::RunningChild batch(GYR_RENDER_PROGRAM, {"--batch", "jobs.txt", "--jobs", "2"}, dir.path().string());
    // Both jobs are at work once both have their temporary files.
    for (int i = 0; i < 600 && test::TemporariesIn(dir.path()).size() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(test::TemporariesIn(dir.path()).size(), 2u) << "the jobs did not start writing";
    EXPECT_EQ(batch.stop(SIGTERM), SIGTERM);
    EXPECT_EQ(test::Entries(dir.path()), (std::set<std::string>{"jobs.txt"}));
}

} // namespace
} // namespace gyr
