// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CaptionFrame.h"

#include "platform/FittedText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace gyr {

namespace {

constexpr int kCaptionLeft = 8;  // where the caption's background starts
constexpr int kCaptionPad = 2;   // background on either side of the text

} // namespace

void PaintCaptionFrame(QWidget& widget, const QString& caption)
{
    QPainter painter(&widget);
    const QFontMetrics metrics(widget.font());
    const int top = metrics.height() / 2;
    const QPalette& palette = widget.palette();
    const int w = widget.width();
    const int h = widget.height();
    // Etched: the highlight one pixel down and right, the shadow over it, so
    // the shadow's lines stay unbroken.
    painter.setPen(palette.color(QPalette::Light));
    painter.drawRect(1, top + 1, w - 2, h - top - 2);
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawRect(0, top, w - 2, h - top - 2);
    if (caption.isEmpty())
        return;
    // The caption's background hides the top line behind it; it ends before
    // the top-right corner, leaving the corner and at least one pixel of
    // line before it.
    const int captionEnd = w - 3;
    const int room = std::max(captionEnd - kCaptionLeft - 2 * kCaptionPad, 0);
    const QFont font = FittedFont(widget.font(), caption, room);
    const int textWidth = std::min(TextWidth(font, caption), room);
    const QRect background(kCaptionLeft, 0, textWidth + 2 * kCaptionPad, metrics.height());
    painter.fillRect(background, palette.color(QPalette::Window));
    const QRect text = background.adjusted(kCaptionPad, 0, -kCaptionPad, 0);
    painter.setClipRect(text);
    painter.setFont(font);
    painter.setPen(palette.color(QPalette::WindowText));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
}

QRect InsideCaptionFrame(const QWidget& widget)
{
    const int top = QFontMetrics(widget.font()).height();
    return QRect(2, top, widget.width() - 4, widget.height() - top - 3);
}

} // namespace gyr
