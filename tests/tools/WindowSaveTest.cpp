// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// gyrandel3-render draws what the window's Save writes: the same bytes at
// the window's depth, the same pixels at every other depth and in PNG.

#include "tools/RenderProgram.h"

#include "output/BmpEncoder.h"

#include "support/BmpFile.h"
#include "support/Form1Fixture.h"
#include "support/Leftovers.h"
#include "support/ModalBoxes.h"
#include "support/PngFile.h"
#include "support/RunningChild.h"
#include "support/TestFiles.h"

#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace gyr {
namespace {

// One case's settings, chosen in the window and passed to the render program as the matching
// options.
struct SaveCase {
    int sample;      // -1: the window's initial settings
    int background;  // item index: 0 black, 1 white
    int sizeIndex;   // item of the picture sizes
};

// Indexed by SaveCase::sizeIndex, in the order of the window's picture size items; each text is
// the render program's --size value and part of the case's name.
const char* const kSizes[] = {"640x480", "800x600", "1024x768", "1280x960"};

TEST(WindowSave, TheProgramWritesTheBytesOfTheWindowsSave)
{
    // The cases cover both backgrounds, every size index and several samples, so the render
    // program is checked against settings taken from a sample as well as the initial ones.
    const SaveCase cases[] = {
        {-1, 0, 0}, {-1, 1, 1}, {15, 1, 1}, {0, 0, 2}, {24, 1, 3}, {10, 0, 3}, {5, 1, 0}, {17, 0, 1},
    };
    for (const SaveCase& c : cases) {
        const std::string name = "sample " + std::to_string(c.sample) + " on " + (c.background ? "white" : "black") +
                                 " at " + kSizes[c.sizeIndex];
        // A fresh window for each case, so one case's settings cannot carry over into the next.
        test::Form1Window window;
        ASSERT_TRUE(window.valid());
        TForm1& form = window.form();
        std::vector<std::string> args;
        // Only a chosen sample is passed to the render program as --sample; with -1 both sides
        // keep their initial settings.
        if (c.sample >= 0) {
            form.SpinEdit8->SetValue(c.sample);
            // The se&T handler loads the sample number into the window's settings before Save
            // runs.
            form.Button9Click(&form);
            args = {"--sample", std::to_string(c.sample)};
        }
        form.RadioGroup1->SetItemIndex(c.background);
        form.RadioGroup2->SetItemIndex(c.sizeIndex);
        // A real click on Save, so the window writes the picture under the name it picks itself.
        QTest::mouseClick(form.Button4, Qt::LeftButton);
        const std::string saveName = form.PictureFileName();
        const std::vector<std::uint8_t> saved = test::ReadBytes(window.path(saveName));
        ASSERT_EQ(test::ParseBmpHeader(saved).bitsPerPixel, 32u) << "the offscreen display is 32 bits deep";

        // Background and size are passed for every case, after any --sample, matching the radio
        // groups set above.
        args.insert(args.end(), {"--background", c.background ? "white" : "black", "--size", kSizes[c.sizeIndex]});
        // Runs the render program with the case's options plus more. Only the exit status is
        // checked here; the caller compares the output file.
        const auto render = [&](std::vector<std::string> more) {
            std::vector<std::string> all = args;
            all.insert(all.end(), more.begin(), more.end());
            const test::ChildResult r = test::RunRender(all);
            EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        };
        // With --name the program prints the file name it would use, which must be the window's
        // Save name followed by a newline.
        const std::string named = test::RunRender([&] {
                                      std::vector<std::string> all = args;
                                      all.push_back("--name");
                                      return all;
                                  }())
                                      .out;
        EXPECT_EQ(named, saveName + "\n") << name;

        // At 32 bits, the window's depth, the file must match the saved one byte for byte.
        render({"--bmp-depth", "32", "-o", window.path("cli32.bmp")});
        EXPECT_EQ(test::ReadBytes(window.path("cli32.bmp")), saved) << name;

        // The other depths: the encoder's file of the same pixels.
        const PixelBuffer pixels = test::DecodeBmp(saved);
        // The window never writes these depths, so the reference is the encoder applied to the
        // pixels decoded from the window's file.
        for (const int depth : {24, 16}) {
            const std::string file = "cli" + std::to_string(depth) + ".bmp";
            render({"--bmp-depth", std::to_string(depth), "-o", window.path(file)});
            EXPECT_EQ(test::ReadBytes(window.path(file)), EncodeBmp(pixels, depth)) << name << " at " << depth;
        }
        // With a .png output and no --bmp-depth the program writes PNG, and for PNG only the
        // pixels are compared.
        render({"-o", window.path("cli.png")});
        const auto png = test::ReadPng(window.path("cli.png"));
        ASSERT_TRUE(png.has_value()) << name;
        EXPECT_EQ(test::DifferingPixels(*png, pixels), 0) << name;
    }
}

// A window saving into the folder where the program draws a poster: both
// files arrive whole, and the window's Save takes only the leftover of a
// run that was killed.
TEST(WindowSave, TheWindowsSaveAndAPosterBeingDrawnShareAFolder)
{
    test::Form1Window window;
    ASSERT_TRUE(window.valid());
    const std::filesystem::path folder = window.directory();
    // A leftover file in the folder, like one a killed render run leaves; its returned name is
    // checked after the Save.
    const std::string leftover = test::MakeLeftover(folder, "killed.png");
    test::TempDir logs;
    // The poster run uses the window's folder as its working directory, so its relative -o lands
    // next to the window's Save; its output goes to the log that is read at the end.
    test::RunningChild poster(GYR_RENDER_PROGRAM,
                              {"--g1", "17", "--g2", "143", "--g3", "144", "--size", test::kPosterSize, "-o", "poster.png"},
                              folder.string(), logs / "poster");
    // Waits until the folder holds two temporaries, the leftover and one from the poster, or until
    // the poster ends, so the click comes while the poster is usually still being written.
    while (test::TemporariesIn(folder).size() < 2 && poster.running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // Records any message box the Save raises; none may appear.
    test::ModalBoxes boxes;
    QTest::mouseClick(window.form().Button4, Qt::LeftButton);
    EXPECT_TRUE(boxes.seen().empty());
    // The Save cleared the leftover of the killed run. The poster's own temporary must survive,
    // because the poster still has to end with status 0 and a readable PNG.
    EXPECT_FALSE(std::filesystem::exists(folder / leftover));
    EXPECT_EQ(poster.wait(), 0) << test::ReadText(logs / "poster");
    QStringList entries = window.entries();
    // Sorted so the comparison does not depend on the order of the folder listing. Exactly two
    // entries means neither writer left a temporary behind.
    entries.sort();
    EXPECT_EQ(entries, (QStringList{"S110038020_10000.bmp", "poster.png"}));
    EXPECT_TRUE(test::ReadPng(window.path("poster.png")).has_value());
    // A 54-byte BMP header plus 800 by 600 pixels at 4 bytes each: the initial 800*600 size at 32
    // bits.
    EXPECT_EQ(test::ReadBytes(window.path("S110038020_10000.bmp")).size(), 1920054u);
}

} // namespace
} // namespace gyr
