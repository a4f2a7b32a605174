#include "platform/CaptionFrame.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace gyr {

void PaintCaptionFrame(QWidget& widget, const QString& caption)
{
    QPainter painter(&widget);
    const QFontMetrics metrics(widget.font());
    const int top = metrics.height() / 2;
    const QPalette& palette = widget.palette();
    const int w = widget.width();
    const int h = widget.height();
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawRect(0, top, w - 2, h - top - 2);
    painter.setPen(palette.color(QPalette::Light));
    painter.drawRect(1, top + 1, w - 2, h - top - 2);
    if (caption.isEmpty())
        return;
    const int captionWidth = metrics.horizontalAdvance(caption);
    const QRect captionRect(8, 0, std::min(captionWidth + 4, w - 8), metrics.height());
    painter.fillRect(captionRect, palette.color(QPalette::Window));
    painter.setPen(palette.color(QPalette::WindowText));
    painter.drawText(captionRect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
}

QRect InsideCaptionFrame(const QWidget& widget)
{
    const int top = QFontMetrics(widget.font()).height();
    return QRect(2, top, widget.width() - 4, widget.height() - top - 3);
}

} // namespace gyr
