// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Panel.h"

#include "platform/FittedText.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

int BevelWidth(TBevel bevel)
{
    return bevel == TBevel::None ? 0 : 1;
}

// One pixel of bevel: light above and left when raised, dark when lowered.
void DrawBevel(QPainter& painter, const QRect& r, TBevel bevel, const QPalette& palette)
{
    if (bevel == TBevel::None)
        return;
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor topLeft = bevel == TBevel::Raised ? light : dark;
    const QColor bottomRight = bevel == TBevel::Raised ? dark : light;
    painter.setPen(topLeft);
    painter.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    painter.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    painter.setPen(bottomRight);
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

} // namespace

TPanel::TPanel(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

void TPanel::SetCaption(const std::string& caption)
{
    caption_ = caption;
    update();
}

void TPanel::SetBevels(TBevel outer, TBevel inner)
{
    outer_ = outer;
    inner_ = inner;
    update();
}

// A panel hidden while one of its controls holds the focus hands the focus
// to its window first, as the window library does, so the next key press
// reaches no control and changes nothing. (Left alone, the toolkit would
// move the focus on to the next control in the keyboard order and select its
// text, and a typed digit would replace a setting the user never touched.)
void TPanel::setVisible(bool visible)
{
    if (!visible && !isWindow()) {
        QWidget* focus = window()->focusWidget();
        if (focus != nullptr && isAncestorOf(focus))
            window()->setFocus(Qt::OtherFocusReason);
    }
    QWidget::setVisible(visible);
}

// The caption is centred on its ink inside the bevels and clipped there,
// keeping a pixel of the face on either side when it can.
void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect r = rect();
    DrawBevel(painter, r, outer_, palette());
    r.adjust(BevelWidth(outer_), BevelWidth(outer_), -BevelWidth(outer_), -BevelWidth(outer_));
    DrawBevel(painter, r, inner_, palette());
    r.adjust(BevelWidth(inner_), BevelWidth(inner_), -BevelWidth(inner_), -BevelWidth(inner_));
    const QString caption = QString::fromStdString(caption_);
    if (caption.isEmpty())
        return;
    const QFont font = gyr::FittedFont(this->font(), caption, r.width() - 2);
    const QRect ink = QFontMetrics(font).tightBoundingRect(caption);
    const int left = r.left() + (r.width() - ink.width() + 1) / 2 - ink.left();  // an odd pixel of room goes left
    painter.setClipRect(r);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(left, r.top(), gyr::TextWidth(font, caption), r.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
}

void TPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
}

void TPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint()))
        gyr::Fire(OnClick, this);
}

// The second press of a double click: its release is no click.
void TPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = false;
    gyr::Fire(OnDblClick, this);
}
