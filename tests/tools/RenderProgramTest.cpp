// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program as users run it: a child process in a folder of its own.

#include "tools/RenderProgram.h"

#include "support/AnimationFile.h"
#include "support/BmpFile.h"
#include "support/PngFile.h"
#include "support/PixelDifference.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace gyr {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Each test gets a fresh folder through ProgramInFolder, and run() starts the program inside it,
// so relative names such as "a.png" or "missing/a.png" resolve there.
class RenderProgram : public test::ProgramInFolder {};

// Every bad input must give exit status 2, exactly one line on standard error beginning with the
// program's name, nothing on standard output, and a folder listing no different from before the
// run.
TEST_F(RenderProgram, BadInputEndsWithOneLineAndStatusTwoAndTouchesNothing)
{
    // A folder whose name ends in .png, so that -o can name a folder that looks like a picture.
    fs::create_directory(dir.path() / "adir.png");
    // "old" is three bytes; mode 0444 then makes the file one that may not be replaced, and the
    // last check reads its size to see it untouched.
    std::ofstream(dir / "readonly.bmp") << "old";
    ::chmod((dir / "readonly.bmp").c_str(), 0444);
    // The listing is taken after the setup above, so any new file or leftover temporary file from
    // a failing run changes it.
    const std::vector<std::string> before = entries();
    // The cases append the value they gave. 99999999x2 has a side above 32767, and 0x600 a side
    // below 1.
    const std::string size = "--size must be WIDTHxHEIGHT with sides 1..32767 and at most 268435456 pixels, got ";
    const struct {
        Args args;
        std::string line;
    } cases[] = {
        {{"--g2", "7", "-o", "a.bmp"}, "--g2 must be 10..144, got 7"},
        {{"--size", "800x", "-o", "a.png"}, size + "800x"},
        {{"--size", "0x600", "-o", "a.png"}, size + "0x600"},
        {{"--size", "-5x5", "-o", "a.png"}, size + "-5x5"},
        {{"--size", "99999999x2", "-o", "a.png"}, size + "99999999x2"},
        {{"--frobnicate", "-o", "a.png"}, "unknown option --frobnicate (see --help)"},
        {{"-o", "a.png", "--g1"}, "--g1 must be 10..144, got nothing"},
        {{"-o", "a.jpg"}, "-o must end in .bmp, .png, .svg or .pdf (or --format must say the format), got a.jpg"},
        {{"-o", "missing/a.png"}, "-o must name a file in an existing folder, got missing/a.png"},
        {{"-o", "readonly.bmp/a.png"}, "-o must name a file in an existing folder, got readonly.bmp/a.png"},
        {{"-o", "adir.png"}, "-o must name a file, got adir.png, which is a folder"},
        {{"-o", "readonly.bmp"}, "-o must name a file that may be replaced, got readonly.bmp, which is read-only"},
        {{"--series", "colour", "--out-dir", "missing"}, "--out-dir must be an existing folder, got missing"},
    };
    // The cases run in order in the same folder, and each one is checked against the same listing.
    for (const auto& c : cases) {
        const test::ChildResult r = run(c.args);
        EXPECT_EQ(r.status, 2) << ::testing::PrintToString(c.args);
        // The whole of standard error is compared: prefix, message and a single trailing newline.
        EXPECT_EQ(r.err, "gyrandel3-render: " + c.line + "\n");
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(entries(), before) << ::testing::PrintToString(c.args);
    }
    // Still three bytes: the read-only case did not overwrite "old".
    EXPECT_EQ(test::ReadBytes(dir / "readonly.bmp").size(), 3u);
}

TEST_F(RenderProgram, AFolderThatRefusesNewFilesIsNamedBeforeAnyWork)
{
    // The runs below are made as the nobody account, so the test fails at once on a system without
    // one.
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    // The folder the program works in is open to everyone; the one it
    // should write into is not writable by the user running it.
    ::chmod(dir.path().c_str(), 0755);
    // Mode 0555 leaves reading and searching but no writing for anyone, so nobody cannot create a
    // file in locked.
    fs::create_directory(dir.path() / "locked");
    ::chmod((dir.path() / "locked").c_str(), 0555);
    test::ChildOptions asNobody;
    // The child runs with nobody's user and group ids, for whom the mode bits on locked apply.
    asNobody.user = std::pair{nobody->pw_uid, nobody->pw_gid};
    const test::ChildResult single = run({"-o", "locked/a.png"}, asNobody);
    EXPECT_EQ(single.status, 2);
    // The reason in parentheses is the system's error text for the refused creation.
    EXPECT_EQ(single.err, "gyrandel3-render: -o must name a file in a folder that takes new files, got locked/a.png "
                          "(Permission denied)\n");
    const test::ChildResult series = run({"--series", "colour", "--out-dir", "locked"}, asNobody);
    EXPECT_EQ(series.status, 2);
    EXPECT_EQ(series.err, "gyrandel3-render: --out-dir must be a folder that takes new files, got locked "
                          "(Permission denied)\n");
    // Neither run left a file or temporary file in locked.
    EXPECT_TRUE(test::EntriesOf(dir.path() / "locked").empty());
}

TEST_F(RenderProgram, AFullDiskLeavesTheOldPictureWholeAndNoTemporaryFile)
{
    // "the old picture" is 15 bytes, the size checked after the failed run.
    std::ofstream(dir / "old.bmp") << "the old picture";
    test::ChildOptions fullDisk;
    // A limit of 100000 bytes is below a default BMP of 921654 bytes (640 x 480 x 3 plus a 54-byte
    // header), so the write cannot finish.
    fullDisk.fileSizeLimit = 100000;
    const test::ChildResult single = run({"-o", "old.bmp"}, fullDisk);
    EXPECT_EQ(single.status, 2);
    // "File too large" is the system's text for EFBIG, what a write past the file-size limit gets.
    EXPECT_EQ(single.err, "gyrandel3-render: cannot write old.bmp: File too large\n");
    // Only the old file is left: no temporary file and no partial new picture.
    EXPECT_EQ(entries(), std::vector<std::string>{"old.bmp"});
    EXPECT_EQ(test::ReadBytes(dir / "old.bmp").size(), 15u);

    // Without --out-dir the series writes into the working folder; it fails on its first name,
    // S110038020_1000000.svg, and leaves nothing behind.
    const test::ChildResult series = run({"--series", "colour", "--format", "svg"}, fullDisk);
    EXPECT_EQ(series.status, 2);
    EXPECT_EQ(series.err, "gyrandel3-render: cannot write S110038020_1000000.svg: File too large\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"old.bmp"});
}

TEST_F(RenderProgram, APosterTooLargeForTheMemoryAllowedIsRefusedBeforeAnyWork)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
    test::ChildOptions limited;
    // 600 shifted left by 20 is 600 MiB of address space.
    limited.addressSpaceLimit = rlim_t{600} << 20;
    // 16384 x 12288 is 201326592 pixels, within the 268435456 the --size rule allows, so the
    // refusal comes from memory and not from the size rule.
    const test::ChildResult r = run({"--size", "16384x12288", "-o", "poster.png"}, limited);
    EXPECT_EQ(r.status, 2);
    // The memory available varies, so only the start and the end of the message are fixed; rfind
    // at position 0 returning 0 tests for a prefix.
    EXPECT_EQ(r.err.rfind("gyrandel3-render: --size must fit in the memory available (", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(" MiB), got 16384x12288, which needs 864 MiB\n"), std::string::npos) << r.err;
    // The refusal comes before any file, temporary or final, is created.
    EXPECT_TRUE(entries().empty());
}

TEST_F(RenderProgram, AGoodRunPrintsNothingAndStandardOutputCarriesTheSamePicture)
{
    // Each format is written once to a file and once to standard output through -o - and --format,
    // and the two results are compared.
    for (const char* format : {"bmp", "png", "svg", "pdf"}) {
        const std::string name = std::string("picture.") + format;
        const test::ChildResult file = run({"--sample", "4", "-o", name});
        EXPECT_EQ(file.status, 0) << file.err;
        // The test captures standard error, so it is no terminal, and the run must stay silent.
        EXPECT_EQ(file.err, "") << "no progress or notes when standard error is no terminal";
        EXPECT_EQ(file.out, "");
        const test::ChildResult piped = run({"--sample", "4", "-o", "-", "--format", format});
        EXPECT_EQ(piped.status, 0) << piped.err;
        const std::vector<std::uint8_t> bytes = test::ReadBytes(dir / name);
        // Only the size and the header are compared for PDF, because the two documents are made at
        // different times.
        if (std::string(format) == "pdf") {
            // The document carries its creation time; the rest is the same.
            EXPECT_EQ(piped.out.size(), bytes.size());
            EXPECT_EQ(piped.out.substr(0, 8), "%PDF-1.4");
        } else {
            // BMP, PNG and SVG must come out byte for byte the same whether written to a file or
            // piped.
            EXPECT_EQ(std::vector<std::uint8_t>(piped.out.begin(), piped.out.end()), bytes) << format;
        }
    }
    // The PNG and the BMP decode to the same pixels, and the BMP is written at 24 bits per pixel.
    const auto bmp = test::DecodeBmp(test::ReadBytes(dir / "picture.bmp"));
    const auto png = test::ReadPng(dir / "picture.png");
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(test::DifferingPixels(bmp, *png), 0) << "the PNG holds the BMP's pixels";
    EXPECT_EQ(test::ParseBmpHeader(test::ReadBytes(dir / "picture.bmp")).bitsPerPixel, 24u);
}

// How hard the encoders work and on how many threads changes the files'
// sizes and times, never a pixel: PNG pictures and WebP frames decode the
// same whatever --compression and --threads say.
TEST_F(RenderProgram, CompressionAndThreadsKeepEveryPixel)
{
    // withPoster and withAnimation append extra arguments to a fixed base, so every run below
    // differs from its reference only in those arguments.
    const Args poster{"--sample", "9", "--size", "1500x900"};
    const auto withPoster = [&](Args more) {
        Args args = poster;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // The reference picture and animation use the default compression and threads.
    ASSERT_EQ(run(withPoster({"-o", "default.png"})).status, 0);
    const auto reference = test::ReadPng(dir / "default.png");
    ASSERT_TRUE(reference.has_value());
    const Args animation{"--animate", "hole", "--size", "96x72"};
    const auto withAnimation = [&](Args more) {
        Args args = animation;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    ASSERT_EQ(run(withAnimation({"-o", "default.webp"})).status, 0);
    const auto frames = test::ReadWebp(test::ReadBytes(dir / "default.webp"));
    ASSERT_TRUE(frames.has_value());
    // Four variants: each compression level alone, one thread, and seven threads with fast
    // compression.
    for (const Args& more : {Args{"--compression", "fast"}, Args{"--compression", "best"}, Args{"--threads", "1"},
                             Args{"--threads", "7", "--compression", "fast"}}) {
        const std::string what = ::testing::PrintToString(more);
        Args png = withPoster({"-o", "other.png"});
        // The varied options come after -o, following the same base arguments as the reference.
        png.insert(png.end(), more.begin(), more.end());
        const test::ChildResult picture = run(png);
        ASSERT_EQ(picture.status, 0) << picture.err;
        const auto decoded = test::ReadPng(dir / "other.png");
        ASSERT_TRUE(decoded.has_value()) << what;
        EXPECT_EQ(test::DifferingPixels(*decoded, *reference), 0) << what;

        Args webp = withAnimation({"-o", "other.webp"});
        webp.insert(webp.end(), more.begin(), more.end());
        const test::ChildResult animated = run(webp);
        ASSERT_EQ(animated.status, 0) << animated.err;
        const auto decodedFrames = test::ReadWebp(test::ReadBytes(dir / "other.webp"));
        ASSERT_TRUE(decodedFrames.has_value()) << what;
        // The frame counts must match before frames are compared by index, which would otherwise
        // read past the shorter list.
        ASSERT_EQ(decodedFrames->frames.size(), frames->frames.size()) << what;
        for (std::size_t k = 0; k < frames->frames.size(); ++k) {
            EXPECT_EQ(test::DifferingPixels(decodedFrames->frames[k].picture, frames->frames[k].picture), 0)
                << what << ", frame " << k;
            // Frame delays must also match, not just the pixels.
            EXPECT_EQ(decodedFrames->frames[k].delay, frames->frames[k].delay) << what << ", frame " << k;
        }
    }
}

TEST_F(RenderProgram, ASinglePictureReplacesTheOldOneWholeAndKeepsItsPermissions)
{
    // Mode 0600 is set, and afterwards checked, to show the replacement keeps the old file's mode.
    std::ofstream(dir / "p.bmp") << "old";
    ::chmod((dir / "p.bmp").c_str(), 0600);
    const test::ChildResult r = run({"-o", "p.bmp", "--size", "640x480"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Only p.bmp remains: the old file was replaced whole, with no temporary file left.
    EXPECT_EQ(entries(), std::vector<std::string>{"p.bmp"});
    // 921654 bytes is 640 x 480 pixels at 3 bytes each plus a 54-byte header.
    EXPECT_EQ(test::ReadBytes(dir / "p.bmp").size(), 921654u);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "p.bmp").c_str(), &st), 0);
    // Masking with 0777 compares only the permission bits, not the file type bits.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(RenderProgram, ASeriesWritesThePanelsNamesAndNeverReplacesAFile)
{
    // The default colour series writes BMP files into the working folder.
    const test::ChildResult first = run({"--series", "colour"});
    ASSERT_EQ(first.status, 0) << first.err;
    std::vector<std::string> expected;
    // Twenty names for colour positions 0 to 19, the position padded to two digits: 7 gives
    // S110038020_1000007.bmp, 12 gives S110038020_1000012.bmp.
    for (int v = 0; v < 20; ++v)
        expected.push_back("S110038020_10000" + std::string(v < 10 ? "0" : "") + std::to_string(v) + ".bmp");
    EXPECT_EQ(entries(), expected);
    const auto picture = test::ReadBytes(dir / "S110038020_1000007.bmp");
    EXPECT_EQ(picture.size(), 921654u) << "640 x 480 at 24 bits";
    // The series panels are drawn on a white background, so the corner pixel is white.
    EXPECT_EQ(test::DecodeBmp(picture).at(0, 0), kWhite) << "on white";

    // The same series again stops before its first picture and writes
    // nothing: an output fault, told in English.
    const test::ChildResult again = run({"--series", "colour"});
    EXPECT_EQ(again.status, 2);
    EXPECT_EQ(again.err, "gyrandel3-render: --out-dir must be a folder without the series' names, got ., which has "
                         "S110038020_1000000.bmp (a series never replaces a file)\n");
    EXPECT_EQ(entries(), expected);
    // The earlier panel is still byte for byte what the first run wrote.
    EXPECT_EQ(test::ReadBytes(dir / "S110038020_1000007.bmp"), picture);

    // A pen-hole series with the default gears takes the name the colour
    // series uses for colour position 10.
    const fs::path holes = dir.path() / "holes";
    fs::create_directory(holes);
    // --hole-max 30 gives 31 pictures, holes 0 to 30; hole k appears twice in the name, so hole 7
    // gives _0700007 and hole 30 gives _3000030.
    const test::ChildResult hole = run({"--series", "hole", "--hole-max", "30", "--format", "png", "--out-dir", "holes"});
    ASSERT_EQ(hole.status, 0) << hole.err;
    const std::vector<std::string> holeNames = test::EntriesOf(holes);
    ASSERT_EQ(holeNames.size(), 31u);
    EXPECT_EQ(holeNames.front(), "S110038020_0000000.png");
    EXPECT_EQ(holeNames[7], "S110038020_0700007.png");
    EXPECT_EQ(holeNames.back(), "S110038020_3000030.png");
    // The colour series' position 10 shares its name with hole 10's picture. The error quotes the
    // folder as given, trailing slash included.
    const test::ChildResult colours = run({"--series", "colour", "--format", "png", "--out-dir", "holes/"});
    EXPECT_EQ(colours.status, 2);
    EXPECT_EQ(colours.err, "gyrandel3-render: --out-dir must be a folder without the series' names, got holes/, "
                           "which has S110038020_1000010.png (a series never replaces a file)\n");
    // The clash is found before anything is drawn, so the folder holds exactly the hole series.
    EXPECT_EQ(test::EntriesOf(holes), holeNames) << "found before colour position 0 was drawn";
}

TEST_F(RenderProgram, NameInfoHelpAndVersion)
{
    // --name prints only the picture's name; the extension follows the format, BMP by default.
    EXPECT_EQ(run({"--name", "--sample", "1"}).out, "S112065028_10011.bmp\n");
    // Every option that enters the name is set away from its default here, and svg gives the
    // extension.
    EXPECT_EQ(run({"--name", "--g1", "10", "--g2", "144", "--g3", "99", "--hole", "0", "--g2-placement", "out",
                   "--g3-placement", "out", "--g3-rotation", "clock", "--format", "svg"})
                  .out,
              "S010144099_00111.svg\n");
    const test::ChildResult info = run({"--info", "--sample", "20", "-o", "s.png"});
    EXPECT_EQ(info.status, 0) << info.err;
    // Only chosen fields are searched for, so the rest of the JSON and the order of its fields are
    // free.
    for (const char* field : {"\"name\":\"S080020030_10000.png\"", "\"file\":\"s.png\"", "\"format\":\"png\"",
                              "\"cycle_count\":3", "\"points\":1081", "\"colour_angle\":18", "\"bounding_box\":{"})
        EXPECT_NE(info.out.find(field), std::string::npos) << field << " in " << info.out;
    // --info together with -o still writes the picture.
    EXPECT_EQ(entries(), std::vector<std::string>{"s.png"});

    const test::ChildResult help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    // A prefix test: the help must begin with the usage line.
    EXPECT_EQ(help.out.rfind("Usage: gyrandel3-render", 0), 0u);
    EXPECT_EQ(run({"--version"}).out, "gyrandel3-render 1.0\n");
}

} // namespace
} // namespace gyr
