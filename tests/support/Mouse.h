// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A double click as widgets receive it: press, release, double click,
// release. (QTest's own double click sends only the third.)

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace gyr::test {

inline void DoubleClick(QWidget* widget, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton)
{
    if (at.isNull())
        at = widget->rect().center();
    QTest::mouseClick(widget, button, {}, at);
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(at), global, button, button,
                       Qt::NoModifier);
    QApplication::sendEvent(widget, &second);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace gyr::test
