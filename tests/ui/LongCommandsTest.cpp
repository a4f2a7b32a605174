// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's commands with values typed far outside the controls'
// ranges, which take seconds: the window answers while they run, holds
// input back, and Escape calls them off; closing it waits for the command.
#include "support/Form1Fixture.h"
#include "support/KeptAlive.h"
#include "support/Mouse.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace gyr::test {
namespace {

// The slow factor that gives the default gears the most points a figure can
// have: 2,147,472,721.
constexpr const char* kLongestSlow = "156979";

class LongCommands : public Form1Test {
protected:
    // Pixels of the legend's white text on the black background, which the
    // drawing writes only after the whole curve.
    long legendPixels() const
    {
        long n = 0;
        const PixelBuffer& picture = form->Backing();
        for (int y = 0; y < form->ClientHeight(); ++y)
            for (int x = 447; x < 528; ++x)
                n += picture.at(x, y) == kWhite;
        return n;
    }
    // Pixels of the curve, left of the legend.
    long curvePixels() const
    {
        long n = 0;
        const PixelBuffer& picture = form->Backing();
        for (int y = 0; y < form->ClientHeight(); ++y)
            for (int x = 0; x < 440; ++x)
                n += picture.at(x, y) != kBlack;
        return n;
    }
};

TEST_F(LongCommands, EscapeStopsADrawWithThePictureAsFarAsItGotAndTheWindowAnswering)
{
    typeOver(form->SpinEdit4, kLongestSlow);
    Qt::CursorShape cursor = Qt::ArrowCursor;
    QImage shown;
    std::string g2During, g1During;
    WhileKeptAlive during([&] {
        cursor = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        // It repaints, showing the cleared picture while the curve is drawn.
        shown = form->grab().toImage();
        // Input is held back: no swap or save runs inside the draw, no
        // typing changes a setting it reads, no click moves the focus out
        // of the typed field (which would confirm it).
        QWindow* w = form->windowHandle();
        QTest::mouseClick(w, Qt::LeftButton, {}, form->Button6->geometry().center() + form->Panel1->pos());
        QTest::mouseClick(w, Qt::LeftButton, {}, form->Button4->geometry().center() + form->Panel1->pos());
        QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);
        QTest::mouseClick(w, Qt::LeftButton, {}, form->SpinEdit1->geometry().center() + form->Panel1->pos());
        QTest::keyClick(w, Qt::Key_7);
        g2During = form->SpinEdit2->Text();
        g1During = form->SpinEdit1->Text();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    alt(Qt::Key_D);
    ASSERT_TRUE(during.ran()) << "the draw ended before the window was kept alive";
    EXPECT_EQ(cursor, Qt::WaitCursor);
    EXPECT_EQ(shown.pixel(300, 226) & 0xFFFFFF, kBlack);
    EXPECT_EQ(g2During, "38");
    EXPECT_EQ(g1During, "110");

    // Part of the curve, and no legend: the drawing stopped before its end.
    EXPECT_GT(curvePixels(), 0);
    EXPECT_EQ(legendPixels(), 0);
    EXPECT_EQ(form->grab().toImage().pixel(430, 226) & 0xFFFFFF, form->Backing().at(430, 226));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(form->SpinEdit4->Text(), kLongestSlow) << "the typed value stays typed";
    EXPECT_EQ(form->SpinEdit2->Text(), "38");
    EXPECT_TRUE(window->entries().isEmpty()) << "no save ran inside the draw";

    // The window works as before afterwards.
    form->SpinEdit4->SetText("1");
    alt(Qt::Key_D);
    EXPECT_EQ(differingPixels(expectedDrawing(FigureSettings{}, 0)), 0);
}

// Closing the window, or its exit key, during a draw stops the draw; the
// window closes when the draw has stopped.
TEST_F(LongCommands, ClosingDuringADrawClosesTheWindowOnceTheDrawHasStopped)
{
    const struct {
        const char* how;
        std::function<void(TForm1&)> close;
    } cases[] = {
        {"closed", [](TForm1& f) { EXPECT_FALSE(f.close()); }},
        {"Alt+X", [](TForm1& f) { QTest::keyClick(f.windowHandle(), Qt::Key_X, Qt::AltModifier); }},
    };
    for (const auto& c : cases) {
        window.reset();
        window.emplace();
        form = &window->form();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        typeOver(form->SpinEdit4, kLongestSlow);
        bool visibleDuring = false;
        WhileKeptAlive during([&] {
            c.close(*form);
            visibleDuring = form->isVisible();
        });
        alt(Qt::Key_D);
        ASSERT_TRUE(during.ran()) << c.how;
        EXPECT_TRUE(visibleDuring) << c.how << ": not while the draw runs";
        EXPECT_EQ(legendPixels(), 0) << c.how << ": the draw stopped";
        QTest::qWait(50);
        EXPECT_FALSE(form->isVisible()) << c.how;
    }
}

// Save called off: no file, no temporary file, and the user's slow factor.
TEST_F(LongCommands, EscapeDuringASaveWritesNothingAndPutsTheSlowFactorBack)
{
    form->SpinEdit4->SetValue(30);
    // Two gears typed, the extent wrapping to 2: 1,130,620,160 points whose
    // second angle passes 10^15 radians.
    form->SpinEdit1->SetText("2147481696");
    form->SpinEdit5->SetText("1073742839");
    std::string slowDuring;
    WhileKeptAlive during([&] {
        slowDuring = form->SpinEdit4->Text();
        QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
    });
    alt(Qt::Key_S);
    ASSERT_TRUE(during.ran());
    EXPECT_EQ(slowDuring, "1");
    EXPECT_EQ(form->SpinEdit4->Text(), "30");
    EXPECT_TRUE(window->entries().isEmpty()) << window->entries().join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(form->SpinEdit1->Text(), "2147481696");
}

// A series called off keeps the pictures it wrote, each whole, and the
// settings of the picture it was drawing.
TEST_F(LongCommands, EscapeStopsASeriesWithTheFilesAlreadyWritten)
{
    // G3 typed: 20,513,160 points a picture.
    form->SpinEdit5->SetText("2999");
    QTest::mouseClick(form->Panel3, Qt::LeftButton);
    DoubleClick(form->Panel5, QPoint(1, 1));
    ASSERT_TRUE(form->Panel8->Visible());
    const std::string name = form->PictureFileName();
    const std::string stem = name.substr(0, name.find('.'));
    auto numbered = [&](int v) { return stem + (v < 10 ? "0" : "") + std::to_string(v) + ".bmp"; };
    WhileKeptAlive during([&] { QTest::keyClick(form->windowHandle(), Qt::Key_Escape); },
                          [&] { return QFile::exists(QString::fromStdString(numbered(0))); });
    QTest::mouseClick(form->Button7, Qt::LeftButton);
    ASSERT_TRUE(during.ran());

    const int written = window->entries().size();
    EXPECT_GE(written, 1);
    EXPECT_LT(written, 20) << "the series stopped";
    for (int v = 0; v < written; ++v) {
        const QFile file(QString::fromStdString(numbered(v)));
        EXPECT_TRUE(file.exists()) << numbered(v);
        EXPECT_EQ(file.size(), 54 + 640 * 480 * 4) << numbered(v);
    }
    EXPECT_EQ(form->SpinEdit6->Value(), written) << "the colour position of the picture called off";
    EXPECT_EQ(form->SpinEdit4->Text(), "1");
}

} // namespace
} // namespace gyr::test
