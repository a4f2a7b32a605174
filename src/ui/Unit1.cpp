// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Unit1.h"

#include "platform/AccessKeys.h"
#include "platform/LongCommand.h"
#include "platform/WindowCanvas.h"
#include "text/QtTextRenderer.h"
#include "ui/ApplicationStart.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

TForm1* Form1 = nullptr;

namespace {

constexpr int kClientWidth = 632;
constexpr int kClientHeight = 453;

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Gyrandel 3 Gears"));
    setWindowIcon(gyr::ProgramIcon());
    resize(kClientWidth, kClientHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));

    canvas_ = std::make_unique<gyr::WindowCanvas>(*this);
    canvas_->setTextRenderer(gyr::MakeQtTextRenderer());
    CreateControls();
    for (QWidget* panel : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Panel4), static_cast<QWidget*>(Panel8)})
        canvas_->addCover(*panel);
    AlignPanels();
    ChainTabOrder();
    WireHandlers();
    accessKeys_ = new gyr::AccessKeys(*this, {Button6, Button1, Button4, Button3, Button2, Button9, Button5, Button7, Button8});
    // "e&Xit" is heard during a long command too: it closes the window
    // once the command has been called off.
    gyr::LongCommand::SetExitKey(*this, Qt::AltModifier | Qt::Key_X);
    Form1 = this;

    FormCreate(this);

    SpinEdit1->setFocus();
    SpinEdit1->selectAll();
}

// The backing picture goes first, and no change handler may run into a
// half-destroyed window while its fields lose the focus.
TForm1::~TForm1()
{
    canvas_.reset();
    for (TSpinEdit* spin : {SpinEdit4, SpinEdit1, SpinEdit2, SpinEdit5, SpinEdit3, SpinEdit6, SpinEdit8})
        spin->OnChange = nullptr;
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::FormCreate(QObject*)
{
    SpinEdit1Change(this);
    Panel1->SetCaption("");
    Panel4->SetCaption("");
    Panel4->hide();
    Panel6->SetCaption("v2010/1/20");
}

// Panel1 stands at the right edge, Panel4 immediately to its left; both take
// the full client height. Panel4 keeps its place while hidden, so showing it
// needs no move.
void TForm1::AlignPanels()
{
    Panel1->setGeometry(width() - Panel1->width(), 0, Panel1->width(), height());
    Panel4->setGeometry(Panel1->x() - Panel4->width(), 0, Panel4->width(), height());
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AlignPanels();
}

void TForm1::Panel3Click(QObject*)
{
    Panel4->setVisible(Panel4->isHidden());
}

void TForm1::Button5Click(QObject* Sender)
{
    Panel3Click(Sender);
}

void TForm1::Button2Click(QObject*)
{
    close();
}

gyr::PixelSurface& TForm1::Canvas()
{
    return canvas_->surface();
}

gyr::PixelBuffer& TForm1::Backing()
{
    return canvas_->buffer();
}
