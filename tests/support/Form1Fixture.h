// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window for widget tests: shown on the offscreen platform, with a
// fresh temporary directory as the process's current directory for the
// files it writes, and helpers to press its keys and to draw the figure it
// should show.

#include "platform/WindowCanvas.h"
#include "render/DrawFigure.h"
#include "surface/PixelBuffer.h"
#include "text/QtTextRenderer.h"
#include "ui/Unit1.h"

#include "support/PixelDifference.h"

#include <QApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gyr::test {

// The window in its temporary directory; the directory and the previous
// current directory come back when it goes.
class Form1Window {
public:
    Form1Window() : previous_(QDir::currentPath())
    {
        QDir::setCurrent(dir_.path());
        form_ = std::make_unique<TForm1>();
        form_->show();
        (void)QTest::qWaitForWindowExposed(form_.get());
    }
    ~Form1Window()
    {
        form_.reset();
        QDir::setCurrent(previous_);
    }
    Form1Window(const Form1Window&) = delete;
    Form1Window& operator=(const Form1Window&) = delete;

    TForm1& form() { return *form_; }
    bool valid() const { return dir_.isValid(); }
    std::string directory() const { return dir_.path().toStdString(); }
    std::string path(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)).toStdString(); }
    QStringList entries() const { return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

private:
    QString previous_;
    QTemporaryDir dir_;
    std::unique_ptr<TForm1> form_;
};

class Form1Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.emplace();
        ASSERT_TRUE(window->valid());
        form = &window->form();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void TearDown() override
    {
        form = nullptr;
        window.reset();
    }

    // A key with Alt, pressed wherever the focus is.
    void alt(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier); }

    // Types over the whole text of a field that has the focus.
    void typeOver(TSpinEdit* field, const char* text)
    {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    // The areas that drawing leaves alone: the visible panels.
    std::vector<PixelRect> panelAreas() const
    {
        std::vector<PixelRect> areas;
        for (const TPanel* panel : {form->Panel1, form->Panel4, form->Panel8})
            if (panel->Visible()) {
                const QRect r = panel->geometry();
                areas.push_back({r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
            }
        return areas;
    }

    // What the draw command should leave in a fresh window with these settings.
    PixelBuffer expectedDrawing(const FigureSettings& settings, int bgIndex) const
    {
        const int w = form->ClientWidth();
        const int h = form->ClientHeight();
        PixelBuffer buffer(w, h, form->WindowSurface().faceColour());
        PixelSurface surface(buffer, MakeQtTextRenderer());
        surface.setExcluded(panelAreas());
        const Colour background = BackgroundColour(bgIndex);
        surface.setPenColour(background);
        surface.setBrushColour(background);
        surface.rectangle(0, 0, w, h);
        DrawFigureOn(surface, w, h, bgIndex, settings);
        return buffer;
    }

    // The number of pixels in which the window's picture differs.
    long differingPixels(const PixelBuffer& expected) const { return DifferingPixels(form->Backing(), expected); }

    std::optional<Form1Window> window;
    TForm1* form = nullptr;
};

} // namespace gyr::test
