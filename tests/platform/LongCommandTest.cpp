// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Long commands: their work on a helper thread, the window's thread waiting
// for it plainly at first and then keeping the windows alive, with input
// held back but for Escape and closing; and the window's picture held while
// it is drawn on from elsewhere.
#include "platform/LongCommand.h"
#include "platform/SpinArrows.h"
#include "platform/SpinEdit.h"
#include "platform/WindowCanvas.h"
#include "system/Errors.h"

#include "support/KeptAlive.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace gyr {
namespace {

using test::WhileKeptAlive;

// A window with a button and a field to send input to.
class Window {
public:
    Window()
    {
        window.resize(240, 120);
        button = new QPushButton(QStringLiteral("Go"), &window);
        button->setGeometry(8, 8, 80, 26);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        field = new QLineEdit(&window);
        field->setGeometry(100, 8, 100, 26);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    QPushButton* button = nullptr;
    QLineEdit* field = nullptr;
    int clicks = 0;
};

// Work that runs until it is called off or released, looking every
// millisecond; raises EAbort when called off, as the tracer does.
LongCommand::Work UntilCalledOffOr(const std::atomic<bool>& released)
{
    return [&released](const std::atomic<bool>& stop) {
        while (!released) {
            if (stop)
                throw EAbort();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
}

TEST(LongCommand, ShortWorkLetsNothingElseRunAsACommandAlwaysDid)
{
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    bool worked = false;
    LongCommand::Run([&](const std::atomic<bool>&) { worked = true; });
    EXPECT_TRUE(worked);
    EXPECT_FALSE(fired) << "no event handled during a short command";
    QTest::qWait(20);
    EXPECT_TRUE(fired);
}

TEST(LongCommand, LongWorkKeepsTheWindowAnsweringWithInputHeldBack)
{
    Window w;
    std::atomic<bool> released{false};
    std::string textDuring;
    bool repainted = false;
    QWindow* window = w.window.windowHandle();
    w.field->setFocus();
    WhileKeptAlive during([&] {
        QTest::mouseClick(window, Qt::LeftButton, {}, w.button->geometry().center());
        QTest::keyClick(window, Qt::Key_A);
        QTest::keyClick(window, Qt::Key_B, Qt::AltModifier);
        textDuring = w.field->text().toStdString();
        w.window.repaint();
        repainted = true;
        released = true;
    });
    LongCommand::Run(UntilCalledOffOr(released));
    EXPECT_TRUE(during.ran());
    EXPECT_TRUE(repainted);
    EXPECT_EQ(w.clicks, 0) << "a click during the command runs nothing";
    EXPECT_EQ(textDuring, "") << "typing during the command changes nothing";
    EXPECT_FALSE(LongCommand::InputHeld());

    QTest::mouseClick(w.button, Qt::LeftButton);
    QTest::keyClicks(w.field, "abc");
    EXPECT_EQ(w.clicks, 1) << "input is heard again after the command";
    EXPECT_EQ(w.field->text(), QStringLiteral("abc"));
}

TEST(LongCommand, EscapeCallsTheCommandOffAndItsLaterWorkAtOnce)
{
    Window w;
    const std::atomic<bool> never{false};
    WhileKeptAlive during([&] { QTest::keyClick(w.window.windowHandle(), Qt::Key_Escape); });
    const LongCommand command;
    EXPECT_THROW(LongCommand::Run(UntilCalledOffOr(never)), EAbort);
    EXPECT_TRUE(during.ran());
    bool ranAgain = false;
    EXPECT_THROW(LongCommand::Run([&](const std::atomic<bool>&) { ranAgain = true; }), EAbort);
    EXPECT_FALSE(ranAgain) << "a command called off does no more work";
}

TEST(LongCommand, TheWorksErrorIsRaisedOnTheWindowsThread)
{
    const std::thread::id windowThread = std::this_thread::get_id();
    std::thread::id workThread;
    try {
        LongCommand::Run([&](const std::atomic<bool>&) {
            workThread = std::this_thread::get_id();
            throw EPrinter("refused");
        });
        FAIL() << "no error raised";
    } catch (const EPrinter& e) {
        EXPECT_EQ(std::string(e.what()), "refused");
    }
    EXPECT_NE(workThread, windowThread);
}

// Closing the window, by the window system or by its exit key, calls the
// command off; the window closes once the command has ended.
TEST(LongCommand, AWindowClosedDuringACommandClosesWhenTheCommandEnds)
{
    const struct {
        const char* how;
        std::function<void(Window&)> close;
    } cases[] = {
        {"closed", [](Window& w) { EXPECT_FALSE(w.window.close()); }},
        {"exit key", [](Window& w) { QTest::keyClick(w.window.windowHandle(), Qt::Key_X, Qt::AltModifier); }},
    };
    for (const auto& c : cases) {
        Window w;
        LongCommand::SetExitKey(w.window, Qt::AltModifier | Qt::Key_X);
        const std::atomic<bool> never{false};
        bool visibleAfterClose = false;
        WhileKeptAlive during([&] {
            c.close(w);
            QApplication::processEvents();
            visibleAfterClose = w.window.isVisible();
        });
        {
            const LongCommand command;
            EXPECT_THROW(LongCommand::Run(UntilCalledOffOr(never)), EAbort) << c.how;
            EXPECT_TRUE(w.window.isVisible()) << c.how << ": not while the command runs";
        }
        EXPECT_TRUE(during.ran()) << c.how;
        EXPECT_TRUE(visibleAfterClose) << c.how;
        QTest::qWait(20);
        EXPECT_FALSE(w.window.isVisible()) << c.how << ": closed once the command has ended";
    }
}

// An arrow held down when a long command starts stops repeating: the field
// does not step while the command reads the settings.
TEST(LongCommand, AHeldSpinArrowStopsRepeating)
{
    QWidget window;
    window.resize(120, 60);
    auto* spin = new TSpinEdit(&window);
    spin->setGeometry(8, 8, 49, 26);
    spin->SetMinValue(0);
    spin->SetMaxValue(100);
    spin->SetValue(50);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* arrows = spin->findChild<SpinArrows*>();
    ASSERT_NE(arrows, nullptr);
    QTest::mousePress(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, arrows->height() / 4));
    const std::string pressed = spin->Text();

    std::atomic<bool> released{false};
    std::string during;
    // Past the arrow's first repeat and several more.
    QTimer::singleShot(SpinArrows::kFirstRepeatMs + 5 * SpinArrows::kRepeatMs, [&] {
        during = spin->Text();
        released = true;
    });
    {
        const LongCommand command;
        LongCommand::Run(UntilCalledOffOr(released));
    }
    EXPECT_EQ(during, pressed);
    QTest::qWait(3 * SpinArrows::kRepeatMs);
    EXPECT_EQ(spin->Text(), pressed) << "the press ended with the command";
    QTest::mouseRelease(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, arrows->height() / 4));
}

// While the picture is drawn on from another thread the window shows it as
// it was; a resize and the area a cover leaves wait for the hold's end.
TEST(WindowCanvasHold, TheWindowShowsThePictureAsItWasUntilTheHoldEnds)
{
    QWidget window;
    window.resize(200, 100);
    WindowCanvas canvas(window);
    auto* cover = new QWidget(&window);
    cover->setGeometry(150, 0, 50, 100);
    canvas.addCover(*cover);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    canvas.buffer().fill(0x112233);
    window.repaint();
    {
        const WindowCanvas::Hold hold(canvas);
        canvas.buffer().fill(0x445566);  // as the helper would
        window.resize(260, 120);
        cover->hide();
        QApplication::processEvents();
        EXPECT_EQ(canvas.buffer().width(), 200) << "the picture keeps its size during the hold";
        EXPECT_EQ(canvas.buffer().at(160, 50), 0x445566u) << "the uncovered area waits";
        const QImage shown = window.grab().toImage();
        EXPECT_EQ(shown.pixel(10, 10) & 0xFFFFFF, 0x112233u) << "the picture as it was";
        EXPECT_EQ(shown.pixel(230, 110) & 0xFFFFFF, canvas.faceColour()) << "beyond it, face colour";
    }
    EXPECT_EQ(canvas.buffer().width(), 260);
    EXPECT_EQ(canvas.buffer().height(), 120);
    EXPECT_EQ(canvas.buffer().at(160, 50), canvas.faceColour()) << "the area the cover left";
    EXPECT_EQ(canvas.buffer().at(10, 10), 0x445566u) << "what was drawn during the hold stays";
    EXPECT_EQ(window.grab().toImage().pixel(10, 10) & 0xFFFFFF, 0x445566u);
}

} // namespace
} // namespace gyr
