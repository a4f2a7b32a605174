// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: every control of the program, the handlers that the
// controls run, and the drawing surface of its client area.

#include "platform/Action.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "surface/Surface.h"
#include "system/ExistingFile.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

namespace gyr {
class AccessKeys;
class PixelBuffer;
class PixelSurface;
class WindowCanvas;
} // namespace gyr

class TForm1 : public QWidget {
public:
    // Builds the window and all its controls at their initial values, then
    // runs FormCreate. The window is not shown yet.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // --- Controls; all are children of the window, which owns them. ---
    TPanel* Panel1 = nullptr;       // main control panel, right edge
    TLabel* Label5 = nullptr;       // "Slow"
    TSpinEdit* SpinEdit4 = nullptr; // slow factor
    TLabel* Label3 = nullptr;       // "Cycle"
    TPanel* Panel2 = nullptr;       // cycle count
    TLabel* Label1 = nullptr;       // "G1"
    TSpinEdit* SpinEdit1 = nullptr; // G1
    TLabel* Label2 = nullptr;       // "G2"
    TSpinEdit* SpinEdit2 = nullptr; // G2
    TLabel* Label6 = nullptr;       // "G3"
    TSpinEdit* SpinEdit5 = nullptr; // G3
    TLabel* Label4 = nullptr;       // "Hole"
    TSpinEdit* SpinEdit3 = nullptr; // pen hole; its MaxValue is the hole max
    TLabel* Label7 = nullptr;       // "Colr"
    TSpinEdit* SpinEdit6 = nullptr; // colour position
    TRadioGroup* RadioGroup6 = nullptr; // colour angle
    TButton* Button6 = nullptr;     // "&G2-3"
    TButton* Button1 = nullptr;     // "&Draw"
    TButton* Button4 = nullptr;     // "&Save"
    TButton* Button3 = nullptr;     // "&Print"
    TPanel* Panel3 = nullptr;       // "Else"
    TButton* Button2 = nullptr;     // "e&Xit"
    TPanel* Panel6 = nullptr;       // version label

    TPanel* Panel4 = nullptr;       // second control panel, hidden at start
    TRadioGroup* RadioGroup1 = nullptr; // background
    TRadioGroup* RadioGroup4 = nullptr; // G2 placement
    TRadioGroup* RadioGroup5 = nullptr; // G3 placement
    TRadioGroup* RadioGroup3 = nullptr; // G3 rotation
    TRadioGroup* RadioGroup2 = nullptr; // picture size
    TGroupBox* GroupBox1 = nullptr; // "Sample"
    TSpinEdit* SpinEdit8 = nullptr; // sample number, no limits
    TButton* Button9 = nullptr;     // "se&T"
    TButton* Button5 = nullptr;     // "&Hide"
    TPanel* Panel5 = nullptr;       // logo frame
    TImage* Image1 = nullptr;       // logo

    TPanel* Panel8 = nullptr;       // series panel, hidden at start
    TRadioGroup* RadioGroup7 = nullptr; // series hole max
    TButton* Button7 = nullptr;     // "C Pos"
    TButton* Button8 = nullptr;     // "Hole"

    TActionList ActionList1;
    TAction Action1;

    // --- Handlers, one file of ui/ per concern. ---
    // Unit1.cpp: start-up, the panels, exit.
    void FormCreate(QObject* Sender);
    void Panel3Click(QObject* Sender);
    void Button5Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    // CycleCountHandlers.cpp
    void SpinEdit1Change(QObject* Sender);
    void SpinEdit2Change(QObject* Sender);
    void SpinEdit5Change(QObject* Sender);
    // DrawCommands.cpp: clear, draw, swap; and the whole picture on a
    // surface, from the controls (FormControls.h says which holds what).
    void Action1Execute(QObject* Sender);
    void Button1Click(QObject* Sender);
    void Button6Click(QObject* Sender);
    void DrawFigure(gyr::Surface& Canvas, std::int32_t Width, std::int32_t Height, std::int32_t BgIndex);
    // SaveCommand.cpp, PrintCommand.cpp, PictureFileName.cpp
    void Button4Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    std::string PictureFileName();
    // Save's work for a picture file of that name; the series keep every
    // file that is there (gyr::ExistingFile).
    void SavePicture(const std::string& name, gyr::ExistingFile existing);
    // SampleCommand.cpp
    void Button9Click(QObject* Sender);
    // SeriesCommands.cpp: the series panel.
    void Button7Click(QObject* Sender);
    void Button8Click(QObject* Sender);
    void Panel5DblClick(QObject* Sender);
    void Panel8DblClick(QObject* Sender);

    // --- The window's drawing surface. ---
    // The surface over the client area; drawing never paints over the
    // visible panels.
    gyr::PixelSurface& Canvas();
    // The backing picture of the client area, always its size.
    gyr::PixelBuffer& Backing();
    gyr::WindowCanvas& WindowSurface() { return *canvas_; }
    std::int32_t ClientWidth() const { return width(); }
    std::int32_t ClientHeight() const { return height(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // FormDescription.cpp
    void CreateControls();
    void WireHandlers();
    void ChainTabOrder();
    void AlignPanels();

    std::unique_ptr<gyr::WindowCanvas> canvas_;
    gyr::AccessKeys* accessKeys_ = nullptr;
};

// The program's one main window, set while it exists.
extern TForm1* Form1;
