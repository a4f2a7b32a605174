/*
 * Paints a run of text whose character cells are exactly the asked height. CellFont scales the
 * font's pixel size so that ascent plus descent matches the height. PaintTextCells measures the
 * text in that font, fills its cell rectangle with the brush, then draws the characters on the
 * baseline one ascent below y. The painter is saved and restored around the painting, so its font
 * and pen are left as they were.
 */
#include "platform/PainterText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

namespace gyr {
namespace {

// The font whose character cell (ascent plus descent) is the asked height
// in device pixels of the painter.
QFont CellFont(const FontSpec& spec, QPaintDevice* device)
{
    QFont font(QString::fromStdString(spec.face));
    // A height of zero or less keeps the face at its default size.
    if (spec.height <= 0)
        return QFont(font, device);
    font.setPixelSize(spec.height);
    const QFontMetricsF metrics(font, device);
    const qreal cell = metrics.ascent() + metrics.descent();
    // Scales the size by height over cell, never below 1: asking 20 pixels and measuring a cell of
    // 25 gives 20*20/25 = 16.
    if (cell > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(spec.height * spec.height / cell))));
    return QFont(font, device);
}

} // namespace

void PaintTextCells(QPainter& painter, int x, int y, const FontSpec& font, Colour brush, std::string_view text)
{
    if (text.empty())
        return;
    const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFont qfont = CellFont(font, painter.device());
    const QFontMetricsF metrics(qfont, painter.device());
    const QRectF cells(x, y, metrics.horizontalAdvance(qtext), metrics.ascent() + metrics.descent());

    painter.save();
    painter.fillRect(cells, QColor::fromRgb(static_cast<QRgb>(0xFF000000u | brush)));
    painter.setFont(qfont);
    painter.setPen(QColor::fromRgb(static_cast<QRgb>(0xFF000000u | font.colour)));
    painter.drawText(QPointF(x, y + metrics.ascent()), qtext);
    painter.restore();
}

} // namespace gyr
