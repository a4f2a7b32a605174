// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/QtTextRenderer.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <climits>
#include <cmath>

namespace gyr {
namespace {

// The size at which a face's proportions are measured.
constexpr int kReferencePixels = 256;

QFont QtFontOf(const FontSpec& wanted)
{
    QFont font(QString::fromStdString(wanted.face));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    // Grey-level smoothing only: every text pixel stays a blend of the text
    // and cell colours, on any display.
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

CellFont UnscaledCell(const QFont& font, const QPaintDevice* device)
{
    const QFontMetrics metrics(font, device);
    return {font, 1.0, metrics.ascent(), metrics.ascent() + metrics.descent()};
}

QColor QtColourOf(Colour c)
{
    return QColor(static_cast<QRgb>(c & 0xFFFFFFu));
}

} // namespace

CellFont CellFontFor(const FontSpec& wanted, const QPaintDevice* device)
{
    QFont font = QtFontOf(wanted);
    if (wanted.height == 0) {
        font.setPointSize(12);
        return UnscaledCell(font, device);
    }
    if (wanted.height < 0) {
        font.setPixelSize(static_cast<int>(std::min(-static_cast<long long>(wanted.height), static_cast<long long>(INT_MAX))));
        return UnscaledCell(font, device);
    }

    // Qt sizes fonts in whole pixels of em, and the cells of whole-pixel
    // sizes skip some heights. So draw the nearest whole size, scaled by the
    // painter until its ascent plus descent is exactly the asked height.
    font.setPixelSize(kReferencePixels);
    const QFontMetricsF reference(font, device);
    const double cellPerPixel = (reference.ascent() + reference.descent()) / kReferencePixels;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(wanted.height / cellPerPixel))));

    const QFontMetricsF metrics(font, device);
    CellFont cell;
    cell.font = font;
    cell.scale = wanted.height / (metrics.ascent() + metrics.descent());
    cell.ascent = static_cast<int>(std::lround(metrics.ascent() * cell.scale));
    cell.height = wanted.height;
    return cell;
}

void PaintText(QPainter& painter, int x, int y, const FontSpec& font, Colour brush, std::string_view text)
{
    const CellFont cell = CellFontFor(font, painter.device());
    const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const double advance = QFontMetricsF(cell.font, painter.device()).horizontalAdvance(qtext) * cell.scale;
    const int width = static_cast<int>(std::lround(advance));

    painter.save();
    painter.fillRect(QRect(x, y, width, cell.height), QtColourOf(brush));
    painter.setFont(cell.font);
    painter.setPen(QtColourOf(font.colour));
    painter.translate(x, y + cell.ascent);
    painter.scale(cell.scale, cell.scale);
    painter.drawText(QPointF(0, 0), qtext);
    painter.restore();
}

namespace {

class QtTextRenderer final : public TextRenderer {
public:
    void drawText(PixelBuffer& buffer, const std::vector<PixelRect>& excluded, int x, int y, const FontSpec& font,
                  Colour brush, std::string_view text) override
    {
        if (buffer.width() == 0 || buffer.height() == 0)
            return;
        // The buffer's pixels are 0xFFRRGGBB, which is what RGB32 holds.
        QImage image(reinterpret_cast<uchar*>(buffer.data()), buffer.width(), buffer.height(),
                     static_cast<qsizetype>(buffer.width()) * 4, QImage::Format_RGB32);
        QRegion visible(0, 0, buffer.width(), buffer.height());
        for (const PixelRect& r : excluded)
            if (r.right > r.left && r.bottom > r.top)
                visible -= QRegion(r.left, r.top, r.right - r.left, r.bottom - r.top);
        QPainter painter(&image);
        painter.setClipRegion(visible);
        PaintText(painter, x, y, font, brush, text);
    }
};

} // namespace

std::shared_ptr<TextRenderer> MakeQtTextRenderer()
{
    return std::make_shared<QtTextRenderer>();
}

} // namespace gyr
