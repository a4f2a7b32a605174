// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Form1Fixture.h"

#include "support/ModalBoxes.h"
#include "support/Mouse.h"
#include "support/TestFiles.h"
#include "surface/RecordedSurface.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace gyr::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes, with paths relative to the current directory. A missing file
// reads as an empty string.
std::string FileBytes(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Assembles four bytes, least significant first. For example, 80 02 00 00 gives 0x280 = 640. The
// bytes at at…at+3 must exist; nothing checks this.
std::uint32_t Le32(const std::string& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + k])) << (8 * k);
    return v;
}

// The series run in the window's empty temporary current directory.
class SeriesCommands : public Form1Test {
protected:
    // Lists every entry of the window's directory, directories included, as plain file names.
    std::set<std::string> files() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(window->directory()))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Panel3 is clicked first, then Panel5 takes a left double-click. The ASSERT returns from this
    // helper only.
    void showSeriesPanel()
    {
        QTest::mouseClick(form->Panel3, Qt::LeftButton);
        DoubleClick(form->Panel5, QPoint(1, 1));
        ASSERT_TRUE(form->Panel8->Visible());
    }

    // Hiding the panel also puts SpinEdit3 back to 10, with a maximum of 10.
    void hideSeriesPanel() { DoubleClick(form->Panel8, QPoint(3, 77)); }

    // The legend's pen-hole line of the next figure drawn with the settings.
    std::string penHoleLine()
    {
        // Records the drawing operations instead of pixels. Returns the first text beginning with
        // the pen-hole prefix (rfind at 0 is a prefix test), or an empty string if there is none.
        RecordedSurface surface;
        form->DrawFigure(surface, 640, 480, 1);
        for (const auto& op : surface.operations())
            if (op.kind == SurfaceOp::Text && op.text.rfind("  Pen Hole : ", 0) == 0)
                return op.text;
        return {};
    }

};

TEST_F(SeriesCommands, ColourPositionSeriesWritesTwentyNumberedWhitePictures)
{
    showSeriesPanel();
    QTest::mouseClick(form->Button7, Qt::LeftButton);

    std::set<std::string> expected;
    // Each position gets two digits appended to the default name. For example, 7 gives
    // "S110038020_1000007.bmp".
    for (int v = 0; v < 20; ++v)
        expected.insert("S110038020_10000" + std::string(v < 10 ? "0" : "") + std::to_string(v) + ".bmp");
    EXPECT_EQ(files(), expected);
    for (const std::string& name : expected) {
        const std::string bytes = FileBytes(name);
        // 54 header bytes plus 640 × 480 × 4 bytes: every picture is 32 bits at 640 × 480.
        ASSERT_EQ(bytes.size(), 1228854u) << name;
        EXPECT_EQ(Le32(bytes, 18), 640u);
        EXPECT_EQ(Le32(bytes, 22), 480u);
        // Pixel data starts at offset 54 with the bottom row first. The mask keeps the colour and
        // drops the fourth byte.
        EXPECT_EQ(Le32(bytes, 54) & 0xFFFFFFu, kWhite) << name << ": bottom-left pixel";
    }
    // Each picture carries its own colour position: the first segments differ.
    EXPECT_NE(FileBytes("S110038020_1000000.bmp"), FileBytes("S110038020_1000001.bmp"));
    // After the series, SpinEdit6 stands at the last position, 19, with the white background and
    // the 640 × 480 size selected.
    EXPECT_EQ(form->SpinEdit6->Value(), 19);
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(form->RadioGroup2->ItemIndex(), 0);
    EXPECT_EQ(form->SpinEdit4->Value(), 1);
}

TEST_F(SeriesCommands, PenHoleSeriesWritesOnePicturePerHoleAndRaisesTheHoleMax)
{
    for (const int max : {20, 30}) {
        showSeriesPanel();
        // Item 0 of RadioGroup7 selects a maximum of 20, item 1 a maximum of 30.
        form->RadioGroup7->SetItemIndex(max == 20 ? 0 : 1);
        QTest::mouseClick(form->Button8, Qt::LeftButton);

        std::set<std::string> expected;
        // Holes run from 0 to max inclusive, so max + 1 pictures, e.g. 21 for 20. The hole's two
        // digits appear twice in each name.
        for (int v = 0; v <= max; ++v) {
            const std::string two = (v < 10 ? "0" : "") + std::to_string(v);
            expected.insert("S110038020_" + two + "000" + two + ".bmp");
        }
        EXPECT_EQ(files(), expected) << max;
        EXPECT_EQ(form->SpinEdit3->Value(), max);
        EXPECT_EQ(form->SpinEdit3->MaxValue(), max);
        EXPECT_EQ(penHoleLine(), "  Pen Hole : " + std::to_string(max) + "/" + std::to_string(max));

        hideSeriesPanel();
        EXPECT_FALSE(form->Panel8->Visible());
        EXPECT_EQ(form->SpinEdit3->Value(), 10);
        EXPECT_EQ(form->SpinEdit3->MaxValue(), 10);
        // The files are removed so that the second round's set holds only its own pictures.
        for (const std::string& name : files())
            fs::remove(name);
    }
}

TEST_F(SeriesCommands, ASecondColourSeriesStopsAtItsFirstPictureWithoutOverwriting)
{
    showSeriesPanel();
    QTest::mouseClick(form->Button7, Qt::LeftButton);
    const std::string first = FileBytes("S110038020_1000000.bmp");

    ModalBoxes boxes;
    QTest::mouseClick(form->Button7, Qt::LeftButton);
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].text, QString::fromUtf8("I/O エラー (183)"));
    // The second series stops at position 0, its first name, which is already taken. Nothing is
    // drawn over that file.
    EXPECT_EQ(form->SpinEdit6->Value(), 0);
    EXPECT_EQ(files().size(), 20u) << "the plain picture name is never written";
    EXPECT_FALSE(fs::exists("S110038020_10000.bmp"));
    EXPECT_EQ(FileBytes("S110038020_1000000.bmp"), first);
}

TEST_F(SeriesCommands, AColourSeriesAfterAPenHoleSeriesStopsAtPositionTen)
{
    showSeriesPanel();
    QTest::mouseClick(form->Button8, Qt::LeftButton);
    hideSeriesPanel();
    showSeriesPanel();
    // Pen hole 10 is written as "S110038020_" + "10" + "000" + "10", the same name as colour
    // position 10. So the colour series writes 00 to 09 and stops at 10.
    const std::string holeTen = FileBytes("S110038020_1000010.bmp");

    ModalBoxes boxes;
    QTest::mouseClick(form->Button7, Qt::LeftButton);
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].text, QString::fromUtf8("I/O エラー (183)"));
    EXPECT_EQ(form->SpinEdit6->Value(), 10);
    EXPECT_TRUE(fs::exists("S110038020_1000009.bmp"));
    EXPECT_EQ(FileBytes("S110038020_1000010.bmp"), holeTen);
    EXPECT_FALSE(fs::exists("S110038020_10000.bmp"));
}

// Saving a figure one likes and then exporting its series is the ordinary
// use of the panel: the saved picture stays as it was, beside the series.
TEST_F(SeriesCommands, ASavedPictureBesideTheSeriesStaysIntact)
{
    form->SpinEdit6->SetValue(7);
    QTest::mouseClick(form->Button4, Qt::LeftButton);
    const std::string saved = FileBytes("S110038020_10000.bmp");
    // Save uses the default 800 × 600 size, so 54 + 800 × 600 × 4 bytes.
    ASSERT_EQ(saved.size(), 1920054u);

    showSeriesPanel();
    QTest::mouseClick(form->Button7, Qt::LeftButton);
    // The 20 series pictures plus the saved picture.
    EXPECT_EQ(files().size(), 21u);
    EXPECT_EQ(FileBytes("S110038020_10000.bmp"), saved);
    EXPECT_EQ(FileBytes("S110038020_1000019.bmp").size(), 1228854u);
}

// A taken numbered name stops the series there, before that picture is
// drawn, with the message of a refused rename; every earlier file, the
// user's and the series', is as it was, and the slow factor shows the
// user's value as after a finished save.
TEST_F(SeriesCommands, ATakenNumberedNameStopsTheSeriesAndKeepsEveryEarlierFile)
{
    QTest::mouseClick(form->Button4, Qt::LeftButton);
    const std::string saved = FileBytes("S110038020_10000.bmp");
    { std::ofstream("S110038020_1000005.bmp") << "the user's own file"; }
    fs::create_directory("elsewhere");
    { std::ofstream("elsewhere/kept.bmp") << "behind a link"; }
    // The link takes pen hole 3's name, "S110038020_" + "03" + "000" + "03", and points into
    // another directory.
    fs::create_symlink("elsewhere/kept.bmp", "S110038020_0300003.bmp");
    form->SpinEdit4->SetValue(40);

    const struct {
        QPushButton* button;
        int stoppedAt;
        int written;
    } series[] = {{form->Button7, 5, 5}, {form->Button8, 3, 3}};
    for (const auto& c : series) {
        showSeriesPanel();
        ModalBoxes boxes;
        QTest::mouseClick(c.button, Qt::LeftButton);
        ASSERT_EQ(boxes.seen().size(), 1u);
        EXPECT_EQ(boxes.seen()[0].text, QString::fromUtf8("I/O エラー (183)"));
        // The colour series stops at SpinEdit6, the pen-hole series at SpinEdit3.
        EXPECT_EQ(c.button == form->Button7 ? form->SpinEdit6->Value() : form->SpinEdit3->Value(), c.stoppedAt);
        EXPECT_EQ(form->SpinEdit4->Text(), "40");
        hideSeriesPanel();
    }
    EXPECT_EQ(FileBytes("S110038020_10000.bmp"), saved);
    EXPECT_EQ(FileBytes("S110038020_1000005.bmp"), "the user's own file");
    EXPECT_EQ(FileBytes("elsewhere/kept.bmp"), "behind a link");
    EXPECT_TRUE(fs::is_symlink("S110038020_0300003.bmp"));
    std::set<std::string> expected = {"S110038020_10000.bmp", "S110038020_1000005.bmp", "S110038020_0300003.bmp",
                                      "elsewhere"};
    for (int v = 0; v < 5; ++v)
        expected.insert("S110038020_100000" + std::to_string(v) + ".bmp");
    // Holes 0 to 2 before the stop. For example, v = 2 gives "S110038020_0200002.bmp".
    for (int v = 0; v < 3; ++v)
        expected.insert("S110038020_0" + std::to_string(v) + "0000" + std::to_string(v) + ".bmp");
    EXPECT_EQ(files(), expected);
    // Nothing was written through the link into the other directory.
    EXPECT_EQ(Entries(fs::path("elsewhere")), std::set<std::string>{"kept.bmp"});
}

TEST_F(SeriesCommands, OnlyALeftDoubleClickOnTheLogoFrameShowsThePanel)
{
    QTest::mouseClick(form->Panel3, Qt::LeftButton);
    // Image1 takes this double-click, and a right double-click on Panel5 is ignored. Only the left
    // one opens the panel.
    DoubleClick(form->Image1);
    EXPECT_FALSE(form->Panel8->Visible()) << "the logo picture takes the double click";
    DoubleClick(form->Panel5, QPoint(1, 1), Qt::RightButton);
    EXPECT_FALSE(form->Panel8->Visible()) << "right button";
    DoubleClick(form->Panel5, QPoint(1, 1));
    EXPECT_TRUE(form->Panel8->Visible());
}

TEST_F(SeriesCommands, HidingThePanelBringsThePenHoleBackToTen)
{
    showSeriesPanel();
    // A changed hole value does not survive hiding the panel.
    form->SpinEdit3->SetValue(3);
    hideSeriesPanel();
    EXPECT_EQ(form->SpinEdit3->Value(), 10);
    EXPECT_EQ(form->SpinEdit3->MaxValue(), 10);
}

} // namespace
} // namespace gyr::test
