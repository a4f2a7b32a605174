#include "platform/Panel.h"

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

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect r = rect();
    DrawBevel(painter, r, outer_, palette());
    r.adjust(BevelWidth(outer_), BevelWidth(outer_), -BevelWidth(outer_), -BevelWidth(outer_));
    DrawBevel(painter, r, inner_, palette());
    r.adjust(BevelWidth(inner_), BevelWidth(inner_), -BevelWidth(inner_), -BevelWidth(inner_));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(caption_));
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
