// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/PrinterSurface.h"

#include "surface/RectangleRule.h"
#include "text/QtTextRenderer.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>

namespace gyr {
namespace {

QColor ToQColor(Colour c) { return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | c)); }

} // namespace

PrinterSurface::PrinterSurface(QPainter& painter) : painter_(painter)
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
    applyPen();
}

// A flat-capped pen: a segment covers its length and no more, so it does not
// reach past its end point, and a segment of no length covers nothing.
// Where a run of segments in one colour turns, a round join fills the notch
// that separate segments leave on the outside of the turn, without the
// spike a miter join makes where the curve turns back.
void PrinterSurface::applyPen()
{
    QPen pen(ToQColor(pen_));
    pen.setWidth(std::max(penWidth_, 1));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter_.setPen(pen);
}

void PrinterSurface::setPenColour(Colour c)
{
    pen_ = c;
    applyPen();
}

void PrinterSurface::setPenWidth(int width)
{
    penWidth_ = width;
    applyPen();
}

void PrinterSurface::rectangle(int x1, int y1, int x2, int y2)
{
    const auto areas = RectangleAreasOf(x1, y1, x2, y2, penWidth_);
    if (!areas)
        return;
    const PixelRect& o = areas->outline;
    const PixelRect& i = areas->inside;
    painter_.fillRect(o.left, o.top, o.right - o.left, o.bottom - o.top, ToQColor(pen_));
    if (i.right > i.left && i.bottom > i.top)
        painter_.fillRect(i.left, i.top, i.right - i.left, i.bottom - i.top, ToQColor(brush_));
}

void PrinterSurface::lineTo(int x, int y)
{
    if (x != x_ || y != y_)
        painter_.drawLine(QLineF(x_ + 0.5, y_ + 0.5, x + 0.5, y + 0.5));
    x_ = x;
    y_ = y;
}

void PrinterSurface::drawPath(std::span<const PathPoint> points)
{
    QPolygonF run;
    auto flush = [&] {
        if (run.size() > 1)
            painter_.drawPolyline(run);
        run.clear();
    };
    for (const PathPoint& p : points) {
        if (p.x == x_ && p.y == y_) {
            // A segment of no length draws nothing; the pen still takes its colour.
            if (p.colour != pen_) {
                flush();
                setPenColour(p.colour);
            }
            continue;
        }
        if (p.colour != pen_ || run.isEmpty()) {
            flush();
            if (p.colour != pen_)
                setPenColour(p.colour);
            run << QPointF(x_ + 0.5, y_ + 0.5);
        }
        run << QPointF(p.x + 0.5, p.y + 0.5);
        x_ = p.x;
        y_ = p.y;
    }
    flush();
}

void PrinterSurface::textOut(int x, int y, std::string_view text)
{
    PaintText(painter_, x, y, font_, brush_, text);
}

} // namespace gyr
