// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Image.h"

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TImage::SetPicture(const QImage& picture)
{
    picture_ = picture;
    // ARGB32 gives each pixel an alpha to clear. The untouched picture stays in picture_ for
    // Picture().
    shown_ = picture.convertToFormat(QImage::Format_ARGB32);
    if (!shown_.isNull()) {
        // Every pixel exactly equal to the bottom-left one, alpha included, becomes fully
        // transparent.
        const QRgb transparent = shown_.pixel(0, shown_.height() - 1);
        for (int y = 0; y < shown_.height(); ++y)
            for (int x = 0; x < shown_.width(); ++x)
                if (shown_.pixel(x, y) == transparent)
                    shown_.setPixel(x, y, qRgba(0, 0, 0, 0));
    }
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (shown_.isNull())
        return;
    QPainter painter(this);
    // Integer halves centre the picture. A picture larger than the control gets a negative offset
    // and is cropped evenly on both sides.
    painter.drawImage((width() - shown_.width()) / 2, (height() - shown_.height()) / 2, shown_);
}

// The events are taken here, so they never reach the parent.
void TImage::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}
