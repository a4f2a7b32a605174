// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Label.h"

#include "platform/CaptionFrame.h"
#include "platform/FittedText.h"

#include <QEvent>
#include <QPainter>

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    // Plain text, so a caption with "<" is never taken for rich text.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
}

std::string TLabel::Caption() const
{
    return text().toStdString();
}

void TLabel::SetCaption(const std::string& caption)
{
    setText(QString::fromStdString(caption));
    // Resizing to the size hint is clamped by the maximum width, so the label follows its caption
    // only up to the room the form gives it.
    resize(sizeHint());
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A new font changes the hint, so the size is taken again.
    if (event->type() == QEvent::FontChange)
        resize(sizeHint());
}

void TLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The current width is the room. Once the maximum width clamps the label, paintEvent sets the
    // letters closer, and whatever still overflows is clipped at the label's edge.
    painter.setFont(gyr::FittedFont(font(), text(), width()));
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text());
}

// Like a radio group, the box paints its own face.
TGroupBox::TGroupBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The background is filled with the window colour before the frame paints, so what was under
    // the box does not show through.
    setAutoFillBackground(true);
}

void TGroupBox::SetCaption(const std::string& caption)
{
    caption_ = caption;
    update();
}

void TGroupBox::paintEvent(QPaintEvent*)
{
    gyr::PaintCaptionFrame(*this, QString::fromStdString(caption_));
}
