// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A widget's pixels as it paints itself (QWidget::grab), and the few
// questions the look tests ask of them: where the text's ink lies, and
// whether a line is unbroken.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QWidget>

namespace gyr::test {

inline QImage Grab(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QRgb PaletteColour(const QWidget& widget, QPalette::ColorRole role)
{
    return widget.palette().color(role).rgb();
}

// Text ink: clearly darker than the frames' shadow lines, so a frame line
// never counts as text.
inline bool IsInk(QRgb pixel)
{
    return qGray(pixel) < 110;
}

// The first and last columns of a region that hold ink.
struct InkSpan {
    int first = -1;
    int last = -1;
    bool empty() const { return first < 0; }
    int width() const { return empty() ? 0 : last - first + 1; }
};

inline InkSpan InkColumns(const QImage& image, QRect region)
{
    InkSpan span;
    region &= image.rect();
    for (int x = region.left(); x <= region.right(); ++x)
        for (int y = region.top(); y <= region.bottom(); ++y)
            if (IsInk(image.pixel(x, y))) {
                if (span.empty())
                    span.first = x;
                span.last = x;
                break;
            }
    return span;
}

// The number of pixels of a region that are not of the given colour.
inline int PixelsOtherThan(const QImage& image, QRect region, QRgb colour)
{
    int count = 0;
    region &= image.rect();
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            count += image.pixel(x, y) != colour ? 1 : 0;
    return count;
}

// The number of pixels in which two pictures of the same size differ; -1
// when the sizes differ.
inline long DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    long count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

// The width of the ink of a text painted whole in this font, black on the
// given ground: what a control showing it unclipped shows of it.
inline int InkWidthOf(const QFont& font, const QString& text, QRgb ground)
{
    QImage image(400, 60, QImage::Format_RGB32);
    image.fill(ground);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(20, 40), text);
    }
    return InkColumns(image, image.rect()).width();
}

} // namespace gyr::test
