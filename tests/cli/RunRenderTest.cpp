// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Memory.h"
#include "cli/OutputError.h"
#include "cli/OutputFiles.h"
#include "cli/Render.h"
#include "system/Errors.h"

#include "support/BmpFile.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace gyr::cli {
namespace {

namespace fs = std::filesystem;

// A run with the figure's own services only: no fonts, so no legend text.
struct RunResult {
    // The exit status and everything written to standard output and error; the picture's bytes are
    // dropped.
    int status;
    std::string out, err;
};

// Runs RunRender with the given options and services; standard output counts as a terminal only
// when outIsTerminal is set.
RunResult RunWith(const RenderOptions& options, const RenderServices& services = {}, bool outIsTerminal = false)
{
    std::ostringstream out;
    std::ostringstream err;
    VectorSink picture;
    Console console{out, err, picture, false, outIsTerminal};
    const int status = RunRender(options, services, console);
    return {status, out.str(), err.str()};
}

// Names in a directory, sorted so comparisons do not depend on the order in which the system lists
// them.
std::vector<std::string> Entries(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A 16384 × 12288 picture needs 16384 × 12288 × 4 = 768 MiB plus 96 MiB, 864 MiB in all, against
// the 100 MiB the services report. The run therefore stops with bad input, and the directory stays
// empty.
TEST(RunRender, APixelPictureTooLargeForTheMemoryIsRefusedBeforeAnyWork)
{
    test::TempDir dir;
    RenderOptions options;
    options.size = {16384, 12288};
    options.format = PictureFormat::Png;
    options.output = dir / "poster.png";
    RenderServices services;
    services.availableMemory = [] { return std::optional<std::uint64_t>(100u << 20); };
    const RunResult r = RunWith(options, services);
    EXPECT_EQ(r.status, kExitBadInput);
    EXPECT_EQ(r.err, "gyrandel3-render: --size must fit in the memory available (100 MiB), got 16384x12288, "
                     "which needs 864 MiB\n");
    EXPECT_TRUE(Entries(dir.path()).empty());
    EXPECT_EQ(PixelPictureBytes(16384, 12288), 16384ull * 12288 * 4 + (96ull << 20));
}

// For each case and format the output path names an existing 11-byte file. The figure's error ends
// the run with kExitFigureFailed and the error's own message, and the file is neither replaced nor
// joined by another.
TEST(RunRender, ErrorsOfTheFigureKeepTheirMessageGiveStatusOneAndLeaveNoFile)
{
    // Settings the command line refuses, handed to the run directly: the
    // figure's own failures.
    const struct {
        const char* name;
        void (*change)(FigureSettings&);
        std::string message;
    } cases[] = {
        {"G2 of 0", [](FigureSettings& f) { f.g2 = 0; }, EInvalidOp().what()},
        {"slow factor 0", [](FigureSettings& f) { f.slow = 0; }, EDivByZero().what()},
        {"hole max 0", [](FigureSettings& f) { f.holeMax = 0; }, EZeroDivide().what()},
    };
    for (const auto& c : cases) {
        for (const PictureFormat format : {PictureFormat::Bmp, PictureFormat::Svg}) {
            test::TempDir dir;
            // "old picture" is 11 bytes, the size checked at the end.
            std::ofstream(dir / "old.bmp") << "old picture";
            RenderOptions options;
            c.change(options.figure);
            options.format = format;
            options.output = dir / "old.bmp";
            const RunResult r = RunWith(options);
            EXPECT_EQ(r.status, kExitFigureFailed) << c.name;
            EXPECT_EQ(r.err, "gyrandel3-render: " + c.message + "\n") << c.name;
            EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"old.bmp"}) << c.name;
            EXPECT_EQ(test::ReadBytes(dir / "old.bmp").size(), 11u) << c.name << ": the old file is untouched";
        }
    }
}

// A PNG asked for on standard output is refused when that output is a terminal, and nothing
// reaches it.
TEST(RunRender, APictureIsNeverPouredOntoATerminal)
{
    RenderOptions options;
    options.output = "-";
    options.format = PictureFormat::Png;
    const RunResult r = RunWith(options, {}, true);
    EXPECT_EQ(r.status, kExitBadInput);
    EXPECT_EQ(r.err, "gyrandel3-render: -o - must go to a file or a pipe, got a terminal as standard output\n");
    EXPECT_EQ(r.out, "");
}

TEST(RunRender, NameAndInfoWithoutAPicture)
{
    RenderOptions options;
    options.printName = true;
    // The default options name a BMP of the default figure.
    EXPECT_EQ(RunWith(options).out, "S110038020_10000.bmp\n");
    options.format = PictureFormat::Svg;
    // A series over pen holes with holeMax 20 names 21 files, one per line, from _0000000 to
    // _2000020; the first 46 characters are the first two names, 23 characters each with their new
    // lines.
    options.series = SeriesKind::PenHole;
    options.figure.holeMax = 20;
    const RunResult names = RunWith(options);
    EXPECT_EQ(names.status, kExitDone);
    EXPECT_EQ(names.out.substr(0, 46), "S110038020_0000000.svg\nS110038020_0100001.svg\n");
    EXPECT_NE(names.out.find("\nS110038020_2000020.svg\n"), std::string::npos);
    EXPECT_EQ(std::count(names.out.begin(), names.out.end(), '\n'), 21);

    // --info prints JSON describing the figure without writing a picture: its would-be name, a
    // null file, and the counts and settings of the default figure.
    RenderOptions info;
    info.info = true;
    info.size = {632, 453};
    const RunResult r = RunWith(info);
    EXPECT_EQ(r.status, kExitDone) << r.err;
    for (const char* field :
         {"\"name\":\"S110038020_10000.bmp\"", "\"file\":null", "\"cycle_count\":38", "\"points\":13681",
          "\"exact_fallbacks\":", "\"g3_rotation\":\"anticlock\"", "\"hole_max\":10", "\"width\":632",
          "\"seconds\":"})
        EXPECT_NE(r.out.find(field), std::string::npos) << field << " in " << r.out;
    // Point 0 of the default figure on a surface 453 high is (430, 226); the
    // figure stays within R = 204 of the centre (226, 226).
    const std::size_t box = r.out.find("\"bounding_box\":{\"left\":");
    ASSERT_NE(box, std::string::npos);
    int left = 0, top = 0, right = 0, bottom = 0;
    // sscanf returns 4 only when all four numbers were read.
    ASSERT_EQ(std::sscanf(r.out.c_str() + box, "\"bounding_box\":{\"left\":%d,\"top\":%d,\"right\":%d,\"bottom\":%d",
                          &left, &top, &right, &bottom),
              4);
    // The right edge is the x of point 0; the other edges need only lie within the figure's reach.
    EXPECT_EQ(right, 430);
    EXPECT_GE(left, 226 - 204);
    EXPECT_GE(top, 226 - 204);
    EXPECT_LE(bottom, 226 + 204);
}

// While writing, the new bytes wait under a hidden name beside the old file, which keeps its 3
// bytes. commit puts the 4 new bytes in its place with the old mode 0640, and an OutputFile
// destroyed without commit leaves only the old file.
TEST(OutputFile, ReplacesInOneStepKeepingPermissionsAndLeavesNothingWhenAbandoned)
{
    test::TempDir dir;
    const std::string path = dir / "picture.bmp";
    std::ofstream(path) << "old";
    ::chmod(path.c_str(), 0640);
    {
        OutputFile file(path, OutputKind::File);
        const std::uint8_t bytes[] = {'n', 'e', 'w', '!'};
        file.write(bytes);
        EXPECT_EQ(Entries(dir.path()).size(), 2u) << "the new file waits under a hidden name";
        EXPECT_EQ(test::ReadBytes(path).size(), 3u);
        file.commit();
    }
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"picture.bmp"});
    EXPECT_EQ(test::ReadBytes(path).size(), 4u);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    {
        OutputFile abandoned(path, OutputKind::File);
        const std::uint8_t bytes[] = {'x'};
        abandoned.write(bytes);
    }
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"picture.bmp"});
    EXPECT_EQ(test::ReadBytes(path).size(), 4u);
}

// Every failure of the output is the program's own error, in English, with
// the path on one line: a name taken while the picture was drawn, a full
// disk.
TEST(OutputFile, ANewFileNeverReplacesAndAFullDiskKeepsTheOldFile)
{
    test::TempDir dir;
    const std::string path = dir / "S110038020_1000000.bmp";
    {
        // With ExistingFile::Keep, a file that appears at the path during writing makes commit
        // throw, and that file's 5 bytes stay.
        OutputFile file(path, OutputKind::File, ExistingFile::Keep);
        const std::uint8_t bytes[] = {'2'};
        file.write(bytes);
        std::ofstream(path) << "first";
        try {
            file.commit();
            ADD_FAILURE() << "an existing file was replaced";
        } catch (const OutputError& e) {
            EXPECT_EQ(std::string(e.what()),
                      path + " was taken while the picture was drawn; it stays as it was (a series never replaces a file)");
        }
    }
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"S110038020_1000000.bmp"});
    EXPECT_EQ(test::ReadBytes(path).size(), 5u);

    // The write runs under a 4096-byte file size limit. The lambda returns 10 when the 100000
    // bytes fail with the expected message, 2 for any other message, and 0 when nothing failed.
    constexpr int kRefusedWithMessage = 10;
    const int outcome = test::RunWithFileSizeLimit(4096, [&] {
        try {
            OutputFile file(path, OutputKind::File);
            const std::vector<std::uint8_t> bytes(100000, 7);
            file.write(bytes);
            file.commit();
        } catch (const OutputError& e) {
            return std::string(e.what()) == "cannot write " + path + ": File too large" ? kRefusedWithMessage : 2;
        }
        return 0;
    });
    EXPECT_EQ(outcome, kRefusedWithMessage);
    // The earlier 5-byte file survives the failed replacement.
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"S110038020_1000000.bmp"});
    EXPECT_EQ(test::ReadBytes(path).size(), 5u);
}

// Where the memory goes, by what the run writes.
TEST(Memory, WhatRanOutIsNamedByWhatTheRunWrites)
{
    // Pixel formats name the picture, PDF and SVG their point count, and animations their frames;
    // with slow 10 the points grow from 13681 to 10 × 13680 + 1 = 136801.
    const struct {
        PictureFormat format;
        AnimationKind animation;
        std::int32_t slow;
        std::string text;
    } cases[] = {
        {PictureFormat::Png, AnimationKind::None, 1, "a 800x600 picture"},
        {PictureFormat::Bmp, AnimationKind::None, 1, "a 800x600 picture"},
        {PictureFormat::Pdf, AnimationKind::None, 1, "the strokes of the PDF page (13681 points)"},
        {PictureFormat::Pdf, AnimationKind::None, 10, "the strokes of the PDF page (136801 points)"},
        {PictureFormat::Svg, AnimationKind::None, 1, "the drawing of the SVG picture (13681 points)"},
        {PictureFormat::Gif, AnimationKind::Draw, 1, "the frames of a 800x600 animation"},
        {PictureFormat::Webp, AnimationKind::ColourPosition, 1, "the frames of a 800x600 animation"},
    };
    for (const auto& c : cases) {
        RenderOptions options;
        options.format = c.format;
        options.animation.kind = c.animation;
        options.figure.slow = c.slow;
        EXPECT_EQ(MemoryUseText(options), c.text);
    }
}

TEST(Memory, AvailableMemoryIsReadFromMeminfo)
{
    // The kB figure on the MemAvailable line is multiplied by 1024; a missing line, or one without
    // a number, gives nullopt.
    EXPECT_EQ(MemAvailableOf("MemTotal:       24684000 kB\nMemFree:        23000000 kB\n"
                             "MemAvailable:   23700000 kB\nBuffers: 1 kB\n"),
              23700000ull * 1024);
    EXPECT_EQ(MemAvailableOf("MemTotal: 5 kB\n"), std::nullopt);
    EXPECT_EQ(MemAvailableOf("MemAvailable: x kB\n"), std::nullopt);
    // The running system's own value must be readable too.
    const auto here = AvailableMemoryBytes();
    ASSERT_TRUE(here.has_value());
    EXPECT_GT(*here, 0u);
}

} // namespace
} // namespace gyr::cli
