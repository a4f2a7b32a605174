// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/BmpEncoder.h"
#include "platform/ScreenDepth.h"
#include "surface/PixelBuffer.h"
#include "system/Errors.h"
#include "text/QtTextRenderer.h"
#include "ui/ApplicationStart.h"

#include "support/BmpFile.h"
#include "support/Form1Fixture.h"
#include "support/FullDisk.h"
#include "support/ModalBox.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace gyr {
namespace {

constexpr const char* kDefaultName = "S110038020_10000.bmp";

// Each test gets its own test::Form1Window in the member window. SetUp stops the test before its
// body if that window is not valid.
class SaveCommand : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.valid()); }

    TForm1& form() { return window.form(); }
    // Button4 is clicked through QTest, so Save runs the way a user's click starts it, with the
    // application's own handling of any error.
    void clickSave() { QTest::mouseClick(form().Button4, Qt::LeftButton); }

    // The picture Save should write: the window's figure at that size on a
    // new white picture, traced with the slow factor 1.
    PixelBuffer expectedPicture(int width, int height)
    {
        // Save traces with slow factor 1, as TracesWithSlowFactorOne checks, so the reference is
        // drawn with 1 too. The user's value is put back afterwards so that later checks of
        // SpinEdit4 still see it.
        const std::int32_t slow = form().SpinEdit4->Value();
        form().SpinEdit4->SetValue(1);
        // The buffer starts white. The default test expects a black corner on both pictures, so
        // the figure's drawing covers this background itself.
        PixelBuffer picture(width, height, kWhite);
        PixelSurface surface(picture, MakeQtTextRenderer());
        form().DrawFigure(surface, width, height, form().RadioGroup1->ItemIndex());
        form().SpinEdit4->SetValue(slow);
        return picture;
    }

    // Decodes the file of the given name in the window's directory. An argument is only needed for
    // names other than the default picture's.
    PixelBuffer savedPicture(const std::string& name = kDefaultName)
    {
        return test::DecodeBmp(test::ReadBytes(window.path(name)));
    }

    // The ASSERTs return from this helper only, not from the calling test. Pixels are compared
    // only when both sizes match.
    static void ExpectSamePicture(const PixelBuffer& saved, const PixelBuffer& expected)
    {
        ASSERT_EQ(saved.width(), expected.width());
        ASSERT_EQ(saved.height(), expected.height());
        EXPECT_EQ(test::DifferingPixels(saved, expected), 0);
    }

    // Owns the form and the directory it saves into, reached through path(), entries() and
    // directory().
    test::Form1Window window;
};

TEST_F(SaveCommand, DefaultSettingsWriteTheNamedPictureAtTheDisplaysDepth)
{
    // The offscreen platform must report 32 bits. Other platforms are only held to BmpBitsForDepth
    // of whatever depth they report.
    if (QGuiApplication::platformName() == "offscreen")
        EXPECT_EQ(ScreenColourDepth(), 32);
    clickSave();
    EXPECT_EQ(window.entries(), QStringList{kDefaultName});
    const auto file = test::ReadBytes(window.path(kDefaultName));
    const test::BmpHeader h = test::ParseBmpHeader(file);
    EXPECT_EQ(h.width, 800u);
    EXPECT_EQ(h.height, 600u);
    EXPECT_EQ(h.bitsPerPixel, static_cast<std::uint32_t>(BmpBitsForDepth(ScreenColourDepth())));
    if (ScreenColourDepth() == 32) {
        // 54 header bytes plus 800 × 600 pixels of 4 bytes each: 54 + 1920000 = 1920054.
        EXPECT_EQ(file.size(), 1920054u);
    }
    const PixelBuffer saved = test::DecodeBmp(file);
    EXPECT_EQ(saved.at(0, 0), kBlack) << "black background";
    ExpectSamePicture(saved, expectedPicture(800, 600));
}

TEST_F(SaveCommand, OnTheWhiteBackgroundUntouchedPixelsStayWhite)
{
    // Item 1 of RadioGroup1 is the white background. The corners and a point near the top middle
    // lie outside the figure.
    form().RadioGroup1->SetItemIndex(1);
    clickSave();
    const PixelBuffer saved = savedPicture();
    for (const auto& [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}, {400, 2}})
        EXPECT_EQ(saved.at(x, y), kWhite) << x << ',' << y;
    ExpectSamePicture(saved, expectedPicture(800, 600));
}

TEST_F(SaveCommand, TracesWithSlowFactorOneAndShowsTheUsersValueAgain)
{
    form().SpinEdit4->SetValue(50);
    std::vector<std::string> seenWhileSaving;
    // Records every change of the slow field while Save runs, together with whether the wait
    // cursor is up at that moment.
    form().SpinEdit4->OnChange = [&](QObject*) {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        const bool busy = cursor && cursor->shape() == Qt::WaitCursor;
        seenWhileSaving.push_back(form().SpinEdit4->Text() + (busy ? " busy" : ""));
    };
    clickSave();
    // Save sets 1 and later the user's 50 again, both under the wait cursor. The cursor is
    // released only after that, as the next line checks.
    EXPECT_EQ(seenWhileSaving, (std::vector<std::string>{"1 busy", "50 busy"}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(form().SpinEdit4->Text(), "50");
    ExpectSamePicture(savedPicture(), expectedPicture(800, 600));
}

TEST_F(SaveCommand, EachPictureSizeGivesItsBitmap)
{
    const struct {
        int index, width, height;
    } sizes[] = {{0, 640, 480}, {1, 800, 600}, {2, 1024, 768}, {3, 1280, 960}};
    for (const auto& s : sizes) {
        form().RadioGroup2->SetItemIndex(s.index);
        clickSave();
        const auto file = test::ReadBytes(window.path(kDefaultName));
        const test::BmpHeader h = test::ParseBmpHeader(file);
        EXPECT_EQ(h.width, static_cast<std::uint32_t>(s.width));
        EXPECT_EQ(h.height, static_cast<std::uint32_t>(s.height));
        // BmpRowSize gives a row's padded length. For example, 640 pixels at 32 bits are 2560
        // bytes, so 54 + 2560 × 480 = 1228854.
        EXPECT_EQ(file.size(), 54 + BmpRowSize(s.width, static_cast<int>(h.bitsPerPixel)) * s.height);
    }
    // Only the last file written, the 1280 × 960 one, is still on disk to be compared pixel by
    // pixel.
    ExpectSamePicture(savedPicture(), expectedPicture(1280, 960));
}

TEST_F(SaveCommand, SavingAgainReplacesThePictureOfTheSameName)
{
    form().RadioGroup2->SetItemIndex(0);
    clickSave();
    const PixelBuffer first = savedPicture();
    form().SpinEdit6->SetValue(7);
    clickSave();
    // A single entry means the second save replaced the first in place and left no second or
    // leftover file.
    EXPECT_EQ(window.entries(), QStringList{kDefaultName});
    const PixelBuffer second = savedPicture();
    ExpectSamePicture(second, expectedPicture(640, 480));
    EXPECT_GT(test::DifferingPixels(first, second), 0) << "the colour position changes the picture";
}

TEST_F(SaveCommand, AFileThatCannotBeCreatedShowsTheCreationErrorAndLeavesSlowAtOne)
{
    const std::string path = window.path(kDefaultName);
    // Each blocker occupies the picture's name so that creating the file fails: once with a
    // directory, once with a read-only file holding "old".
    const std::vector<std::pair<const char*, std::function<void()>>> blockers = {
        {"a directory of the name", [&] { QDir().mkdir(QString::fromStdString(path)); }},
        {"a read-only file of the name",
         [&] {
             QFile file(QString::fromStdString(path));
             // An ASSERT here returns from the lambda only.
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("old");
             file.close();
             ::chmod(path.c_str(), 0444);
         }},
    };
    for (const auto& [what, block] : blockers) {
        block();
        // Setting 30 shows whether a failed creation leaves the field at 1 rather than the user's
        // value.
        form().SpinEdit4->SetValue(30);
        test::BoxSeen seen;
        // Accepting the box lets clickSave return. Its text and icon are kept for the checks
        // below.
        test::ModalBoxWatcher watcher([&](QMessageBox& box) {
            seen = test::Describe(box);
            box.accept();
        });
        clickSave();
        EXPECT_EQ(watcher.handled(), 1) << what;
        EXPECT_EQ(seen.text, QStringLiteral("ファイル S110038020_10000.bmp を作成できません.")) << what;
        EXPECT_EQ(seen.icon, QMessageBox::Critical) << what;
        EXPECT_EQ(form().SpinEdit4->Text(), "1") << what;
        // The only entry is the blocker itself, so nothing else was created beside it.
        EXPECT_EQ(window.entries(), QStringList{kDefaultName}) << what;
        ::chmod(path.c_str(), 0755);
        // Clears whichever blocker this round made, so the next round starts with the name free.
        QDir(QString::fromStdString(path)).removeRecursively();
        QFile::remove(QString::fromStdString(path));
    }
}

TEST_F(SaveCommand, AWriteFailingPartWayKeepsThePreviousPictureAndNoTemporaryFile)
{
    // The first, successful save gives the bytes that the failed save must leave untouched.
    clickSave();
    const auto previous = test::ReadBytes(window.path(kDefaultName));
    // A new colour position and slow factor make the next picture differ from the one on disk.
    form().SpinEdit6->SetValue(3);
    form().SpinEdit4->SetValue(20);

    // A code distinct from 0 (no exception) and 1 (an exception with the wrong message or slow
    // value).
    constexpr int kWriteErrorSlowOne = 10;
    // The lambda's result comes back as outcome. The 100000 limit is one the picture's write
    // passes partway.
    const int outcome = test::RunWithFileSizeLimit(100000, [&] {
        try {
            // Button4Click is called directly so that the EWriteError reaches the catch below.
            form().Button4Click(&form());
        } catch (const EWriteError& e) {
            const bool asExpected =
                std::string(e.what()) == "ストリームへの書き込みエラー" && form().SpinEdit4->Text() == "1";
            return asExpected ? kWriteErrorSlowOne : 1;
        }
        return 0;
    });
    EXPECT_EQ(outcome, kWriteErrorSlowOne);
    // The old file is byte for byte as before, and no other entry is left behind.
    EXPECT_EQ(test::ReadBytes(window.path(kDefaultName)), previous);
    EXPECT_EQ(window.entries(), QStringList{kDefaultName});
}

// Started from a shell with a file-size limit (`ulimit -f`): the program's
// start-up makes the system report a write past the limit as an error, so
// Save shows the write error, the window and its settings stay, and no
// temporary file is left behind.
TEST_F(SaveCommand, UnderAFileSizeLimitSaveShowsTheWriteErrorAndTheWindowStays)
{
    clickSave();
    const auto previous = test::ReadBytes(window.path(kDefaultName));
    form().SpinEdit6->SetValue(3);
    form().SpinEdit4->SetValue(20);

    constexpr int kErrorShownWindowKept = 10;
    const test::ChildEnd end = test::RunInChildWithFileSizeLimit(100000, test::FileSizeSignal::Default, [&] {
        // The start-up step under test runs inside the child before it saves.
        PrepareApplication();
        test::BoxSeen seen;
        test::ModalBoxWatcher watcher([&](QMessageBox& box) {
            seen = test::Describe(box);
            box.accept();
        });
        clickSave();
        // The box's text ends with a period, while the exception message checked in the previous
        // test has none. The window must stay visible and keep colour position 3.
        const bool asExpected = watcher.handled() == 1 && seen.text == QStringLiteral("ストリームへの書き込みエラー.") &&
                                seen.icon == QMessageBox::Critical && form().isVisible() &&
                                form().SpinEdit4->Text() == "1" && form().SpinEdit6->Text() == "3";
        return asExpected ? kErrorShownWindowKept : 1;
    });
    EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.code, kErrorShownWindowKept);
    // The parent checks the file after the child has ended: a failed write in the child must not
    // have changed it.
    EXPECT_EQ(test::ReadBytes(window.path(kDefaultName)), previous);
    EXPECT_EQ(window.entries(), QStringList{kDefaultName});
}

// In a shared folder such as /tmp, Save by root follows no link that
// another user put under the picture's name; a user's file it replaces
// stays that user's.
TEST_F(SaveCommand, RootsSaveFollowsNoStrangersLinkAndKeepsAUsersFileTheirs)
{
    // Only root can make a link and a file owned by uid 65534.
    if (::geteuid() != 0)
        GTEST_SKIP() << "links and files of another user are made as root";
    const std::string path = window.path(kDefaultName);
    const std::string secret = window.path("secret");
    { std::ofstream(secret) << "root's"; }
    ::chmod(secret.c_str(), 0600);
    ::chmod(window.directory().c_str(), 01777);
    // The picture's name becomes a link to root's mode 0600 file in a sticky, world-writable
    // directory. The link is then given to uid and gid 65534.
    ASSERT_EQ(::symlink(secret.c_str(), path.c_str()), 0);
    ASSERT_EQ(::lchown(path.c_str(), 65534, 65534), 0);

    test::BoxSeen box;
    test::ModalBoxWatcher watcher([&](QMessageBox& b) {
        box = test::Describe(b);
        b.accept();
    });
    clickSave();
    // Save refuses with the creation error, and the secret still holds its 6 bytes, "root's".
    EXPECT_EQ(watcher.handled(), 1);
    EXPECT_EQ(box.text, QStringLiteral("ファイル S110038020_10000.bmp を作成できません."));
    EXPECT_EQ(test::ReadBytes(secret).size(), 6u);

    ::unlink(path.c_str());
    { std::ofstream(path) << "a user's"; }
    // The link is replaced by a plain file of the same other user, with mode 0640.
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ::chmod(path.c_str(), 0640);
    // This save replaces that file. The owner, group and permission bits read back must stay the
    // other user's, and the contents must be the new picture.
    clickSave();
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    ExpectSamePicture(savedPicture(), expectedPicture(800, 600));
}

} // namespace
} // namespace gyr
