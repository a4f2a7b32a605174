// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that draw on the window: clear, draw, and swap-then-draw;
// and the whole picture on any surface, from the controls.

#include "platform/BusyCursor.h"
#include "platform/WindowCanvas.h"
#include "render/DrawFigure.h"
#include "ui/FormControls.h"
#include "ui/Unit1.h"

namespace {

// Shows what was drawn when the command ends, also when it ends by an error.
class ShowWhenDone {
public:
    explicit ShowWhenDone(gyr::WindowCanvas& canvas) : canvas_(canvas) {}
    ~ShowWhenDone() { canvas_.refresh(); }
    ShowWhenDone(const ShowWhenDone&) = delete;
    ShowWhenDone& operator=(const ShowWhenDone&) = delete;

private:
    gyr::WindowCanvas& canvas_;
};

} // namespace

// Fills the client area with the background colour, except where the panels
// stand.
void TForm1::Action1Execute(QObject*)
{
    const gyr::Colour background = gyr::BackgroundColour(RadioGroup1->ItemIndex());
    gyr::Surface& canvas = Canvas();
    canvas.setPenColour(background);
    canvas.setBrushColour(background);
    canvas.rectangle(0, 0, ClientWidth(), ClientHeight());
}

void TForm1::DrawFigure(gyr::Surface& Canvas, std::int32_t Width, std::int32_t Height, std::int32_t BgIndex)
{
    gyr::DrawFigureOn(Canvas, Width, Height, BgIndex, FormControls(*this));
}

void TForm1::Button1Click(QObject*)
{
    const gyr::BusyCursor busy;
    const ShowWhenDone show(WindowSurface());
    Action1.Execute(this);
    DrawFigure(Canvas(), ClientWidth(), ClientHeight(), RadioGroup1->ItemIndex());
}

// Each write fires the field's change handler inside it (when the text
// changes), so the cycle count is current before the draw.
void TForm1::Button6Click(QObject* Sender)
{
    const std::int32_t a = SpinEdit2->Value();
    const std::int32_t b = SpinEdit5->Value();
    SpinEdit2->SetValue(b);
    SpinEdit5->SetValue(a);
    Button1Click(Sender);
}
