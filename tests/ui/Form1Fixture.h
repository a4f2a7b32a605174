#pragma once
// A shown main window for widget tests, with helpers to press its keys and
// to draw the figure it should show.

#include "platform/PixelBuffer.h"
#include "platform/QtTextRenderer.h"
#include "platform/WindowCanvas.h"
#include "render/DrawFigure.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace gyr::test {

class Form1Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm1>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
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
        const Colour background = bgIndex == 0 ? kBlack : kWhite;
        surface.setPenColour(background);
        surface.setBrushColour(background);
        surface.rectangle(0, 0, w, h);
        DrawFigureOn(surface, w, h, bgIndex, settings);
        return buffer;
    }

    // The number of pixels in which the window's picture differs.
    long differingPixels(const PixelBuffer& expected) const
    {
        const PixelBuffer& actual = form->Backing();
        if (actual.width() != expected.width() || actual.height() != expected.height())
            return -1;
        long count = 0;
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x)
                count += actual.at(x, y) != expected.at(x, y) ? 1 : 0;
        return count;
    }

    std::unique_ptr<TForm1> form;
};

} // namespace gyr::test
