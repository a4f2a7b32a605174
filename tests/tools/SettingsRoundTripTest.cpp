// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Settings out and back in: what --info writes and what every picture
// holds give the same file again, byte for byte, through --settings and
// --from.

#include "tools/RenderProgram.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace gyr {
namespace {

using Args = std::vector<std::string>;

// Adds helpers for reading and writing files by name within the test's own folder.
class SettingsRoundTrip : public test::ProgramInFolder {
protected:
    // Pictures are read as text, so two files can be compared byte for byte as strings.
    std::string bytesOf(const std::string& name) { return test::ReadText(dir / name); }
    // The temporary stream is flushed and closed at the end of the statement, so the file is whole
    // before the next run reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

struct Picture {
    const char* format;
    Args settings;
    // False where --from must refuse the picture because its format carries no settings.
    bool holdsSettings;
};

// One case per format, each set away from the defaults in its own way. Only BMP holds no settings.
const Picture kPictures[] = {
    {"png", {"--sample", "9", "--size", "320x240"}, true},
    {"svg", {"--g1", "96", "--g2", "30", "--g3", "24", "--slow", "3", "--background", "white"}, true},
    {"pdf", {"--sample", "15", "--size", "1000x333"}, true},
    {"gif", {"--sample", "12", "--size", "160x120", "--animate", "draw", "--frames", "9", "--hold", "0.5"}, true},
    {"webp", {"--size", "96x72", "--animate", "hole", "--hole-max", "10", "--fps", "7"}, true},
    {"bmp", {"--sample", "21", "--size", "200x150", "--bmp-depth", "16"}, false},
};

TEST_F(SettingsRoundTrip, InfoThenSettingsAndFromGiveTheSameFileAgain)
{
    for (const Picture& p : kPictures) {
        const std::string first = std::string("first.") + p.format;
        Args args = p.settings;
        // --info prints the settings as JSON on standard output while the first picture is drawn.
        args.insert(args.end(), {"--info", "-o", first});
        const test::ChildResult drawn = run(args);
        ASSERT_EQ(drawn.status, 0) << p.format << ": " << drawn.err;
        write("settings.json", drawn.out);

        const std::string again = std::string("again.") + p.format;
        // Only the settings file and -o are given, so every setting must come from the JSON.
        const test::ChildResult fromSettings = run({"--settings", "settings.json", "-o", again});
        ASSERT_EQ(fromSettings.status, 0) << p.format << ": " << fromSettings.err;
        // Comparing with == inside EXPECT_TRUE keeps a failure from printing both files' bytes.
        EXPECT_TRUE(bytesOf(again) == bytesOf(first)) << p.format << ": --settings draws another file";

        const std::string copy = std::string("copy.") + p.format;
        // --from takes the settings stored in the first picture itself.
        const test::ChildResult fromPicture = run({"--from", first, "-o", copy});
        if (p.holdsSettings) {
            ASSERT_EQ(fromPicture.status, 0) << p.format << ": " << fromPicture.err;
            EXPECT_TRUE(bytesOf(copy) == bytesOf(first)) << p.format << ": --from draws another file";
            // And a copy of the copy: nothing of the file's own drifts.
            ASSERT_EQ(run({"--from", copy, "-o", "copy2." + std::string(p.format)}).status, 0);
            EXPECT_TRUE(bytesOf("copy2." + std::string(p.format)) == bytesOf(first)) << p.format;
        } else {
            EXPECT_EQ(fromPicture.status, 2) << p.format;
            // The BMP case fails with status 2 and names the file and its format.
            EXPECT_EQ(fromPicture.err, "gyrandel3-render: --from " + first + ": is a BMP picture, which holds no settings\n");
        }
    }
}

// A picture's settings drawn in another format, or changed by options
// after --from, are the settings given that way.
TEST_F(SettingsRoundTrip, APicturesSettingsServeOtherFormatsAndOptionsAfterThem)
{
    ASSERT_EQ(run({"--sample", "4", "--size", "240x180", "-o", "a.png"}).status, 0);
    // Each pair must give identical bytes: settings taken from a.png, and the same settings given
    // directly.
    const struct {
        Args fromArgs;
        Args directArgs;
    } cases[] = {
        {{"--from", "a.png", "-o", "b.svg"}, {"--sample", "4", "--size", "240x180", "-o", "b.svg"}},
        {{"--from", "a.png", "--background", "white", "-o", "b.png"},
         {"--sample", "4", "--size", "240x180", "--background", "white", "-o", "b.png"}},
        {{"--colour-position", "5", "--from", "a.png", "-o", "b.bmp"}, {"--sample", "4", "--size", "240x180", "-o", "b.bmp"}},
        {{"--from", "a.png", "--format", "webp", "--animate", "colour", "-o", "-"},
         {"--sample", "4", "--size", "240x180", "--background", "black", "--format", "webp", "--animate", "colour", "-o", "-"}},
    };
    for (const auto& c : cases) {
        const test::ChildResult viaPicture = run(c.fromArgs);
        ASSERT_EQ(viaPicture.status, 0) << viaPicture.err;
        // The output is the last argument, and "-" means the picture goes to standard output.
        const std::string name = c.fromArgs[c.fromArgs.size() - 1];
        const std::string fromBytes = name == "-" ? viaPicture.out : bytesOf(name);
        const test::ChildResult direct = run(c.directArgs);
        ASSERT_EQ(direct.status, 0) << direct.err;
        const std::string directBytes = name == "-" ? direct.out : bytesOf(name);
        EXPECT_TRUE(fromBytes == directBytes) << ::testing::PrintToString(c.fromArgs);
    }
}

TEST_F(SettingsRoundTrip, SettingsComeFromStandardInput)
{
    const test::ChildResult info = run({"--sample", "2", "--size", "64x48", "--info"});
    ASSERT_EQ(info.status, 0) << info.err;
    ASSERT_EQ(run({"--sample", "2", "--size", "64x48", "-o", "direct.png"}).status, 0);
    test::ChildOptions piped;
    // The settings JSON from --info becomes the child's standard input.
    piped.input = info.out;
    // --settings - reads the settings from standard input.
    const test::ChildResult fromPipe = run({"--settings", "-", "-o", "piped.png"}, piped);
    ASSERT_EQ(fromPipe.status, 0) << fromPipe.err;
    EXPECT_TRUE(bytesOf("piped.png") == bytesOf("direct.png"));
}

// What --from and --settings cannot read ends the run in one line with
// status 2 before anything is written, and never waits on a pipe.
TEST_F(SettingsRoundTrip, WhatCannotBeReadIsNamedAndNothingIsWritten)
{
    write("text.png", "not a picture at all");
    write("empty.json", "");
    // Opening a FIFO for reading blocks until a writer appears, and none ever does, so the program
    // must refuse it without reading it.
    ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
    ASSERT_EQ(run({"--size", "64x48", "-o", "whole.png"}).status, 0);
    const std::string whole = bytesOf("whole.png");
    // The first 40 bytes hold the 8-byte PNG signature and stop inside the first chunk, so the
    // file is a PNG that ends early.
    write("cut.png", whole.substr(0, 40));
    const struct {
        Args args;
        std::string line;
    } cases[] = {
        {{"--from", "missing.png", "-o", "a.png"}, "--from missing.png: cannot be read: No such file or directory"},
        {{"--from", "text.png", "-o", "a.png"},
         "--from text.png: is not a picture this program writes (PNG, SVG, PDF, GIF or WebP)"},
        {{"--from", "pipe.png", "-o", "a.png"}, "--from pipe.png: must be a picture file, got a pipe"},
        {{"--from", ".", "-o", "a.png"}, "--from .: must be a picture file, got a folder"},
        {{"--from", "cut.png", "-o", "a.png"}, "--from cut.png: is a damaged PNG picture (it ends early)"},
        {{"--settings", "empty.json", "-o", "a.png"},
         "--settings empty.json: not JSON at line 1, column 1: expected a value, found the end"},
        {{"--settings", ".", "-o", "a.png"}, "--settings .: must be a settings file, got a folder"},
        {{"--settings", "whole.png", "-o", "a.png"}, "--settings whole.png: not JSON at line 1, column 1: expected a value"},
    };
    // Taken after the setup, so the listing includes the FIFO, whole.png and the damaged files,
    // and only a new file can change it.
    const std::vector<std::string> before = entries();
    for (const auto& c : cases) {
        const test::ChildResult r = run(c.args);
        // Each case must fail with status 2, one error line, and no change to the folder.
        EXPECT_EQ(r.status, 2) << ::testing::PrintToString(c.args);
        EXPECT_EQ(r.err, "gyrandel3-render: " + c.line + "\n");
        EXPECT_EQ(entries(), before) << ::testing::PrintToString(c.args);
    }
}

} // namespace
} // namespace gyr
