// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SpinArrows.h"

#include "platform/LongCommand.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <qdrawutil.h>

namespace gyr {

SpinArrows::SpinArrows(QWidget* parent) : QWidget(parent)
{
    // The arrows take no focus; whether the field takes it is left to onPress.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { repeat(); });
}

QRect SpinArrows::rectOf(Arrow arrow) const
{
    // At an odd height the down arrow gets the extra row: at height 21 up covers rows 0–9 and down
    // covers rows 10–20.
    const int half = height() / 2;
    return arrow == Arrow::Up ? QRect(0, 0, width(), half) : QRect(0, half, width(), height() - half);
}

SpinArrows::Arrow SpinArrows::arrowAt(QPoint pos) const
{
    if (rectOf(Arrow::Up).contains(pos))
        return Arrow::Up;
    if (rectOf(Arrow::Down).contains(pos))
        return Arrow::Down;
    return Arrow::None;
}

void SpinArrows::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (const Arrow arrow : {Arrow::Up, Arrow::Down}) {
        const QRect r = rectOf(arrow);
        // An arrow looks pressed only while the pointer stays on it; moving off shows it raised
        // again.
        const bool sunken = pressed_ == arrow && over_;
        qDrawWinButton(&painter, r, palette(), sunken, &palette().brush(QPalette::Button));
        // When sunken, the triangle moves one pixel down and right together with the face.
        const int cx = r.center().x() + (sunken ? 1 : 0);
        const int cy = r.center().y() + (sunken ? 1 : 0);
        QPolygon triangle;
        // Each triangle is 7 pixels wide and 4 rows tall, with the tip 3 rows from the base; the
        // up arrow's tip points up.
        if (arrow == Arrow::Up)
            triangle << QPoint(cx - 3, cy + 1) << QPoint(cx + 3, cy + 1) << QPoint(cx, cy - 2);
        else
            triangle << QPoint(cx - 3, cy - 1) << QPoint(cx + 3, cy - 1) << QPoint(cx, cy + 2);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.setBrush(palette().color(QPalette::ButtonText));
        painter.drawPolygon(triangle);
    }
}

void SpinArrows::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = arrowAt(event->position().toPoint());
    over_ = pressed_ != Arrow::None;
    if (!over_)
        return;
    // onPress runs at once, before any step, and the steps wait for the release or the timer.
    if (onPress)
        onPress();
    // The first repeat waits 400 ms; repeat then shortens the interval to 100 ms.
    timer_.start(kFirstRepeatMs);
    update();
}

// Qt reports the second press of a quick pair as a double click; for an
// arrow it is just another press.
void SpinArrows::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void SpinArrows::mouseMoveEvent(QMouseEvent* event)
{
    if (pressed_ == Arrow::None)
        return;
    // The arrow is repainted only when the pointer crosses into or out of the pressed arrow.
    const bool over = arrowAt(event->position().toPoint()) == pressed_;
    if (over != over_) {
        over_ = over;
        update();
    }
}

void SpinArrows::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || pressed_ == Arrow::None)
        return;
    timer_.stop();
    const Arrow arrow = pressed_;
    // A release over the arrow steps once more, even after repeats: holding for 650 ms steps at
    // 400, 500 and 600 ms and again at the release.
    const bool over = arrowAt(event->position().toPoint()) == arrow;
    // The press is ended before onStep, so a step that opens a box finds no press left.
    pressed_ = Arrow::None;
    over_ = false;
    update();
    if (over && onStep)
        onStep(arrow);
}

void SpinArrows::repeat()
{
    // An error box opened by a step takes the mouse, and a long command
    // holds input back: the press ends there.
    if (QApplication::activeModalWidget() != nullptr || LongCommand::InputHeld()) {
        timer_.stop();
        pressed_ = Arrow::None;
        over_ = false;
        update();
        return;
    }
    // After the first timeout every later step follows 100 ms after the previous one.
    timer_.setInterval(kRepeatMs);
    // While the pointer is off the arrow the timer keeps running without stepping, so moving back
    // on resumes the steps.
    if (pressed_ != Arrow::None && over_ && onStep)
        onStep(pressed_);
}

} // namespace gyr
