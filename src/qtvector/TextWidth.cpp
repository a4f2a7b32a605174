// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtvector/TextWidth.h"

#include "text/QtTextRenderer.h"

#include <QFontMetricsF>
#include <QImage>

#include <cmath>

namespace gyr {

int PixelTextWidth(const FontSpec& font, std::string_view text)
{
    // Pixel pictures paint on an image; measure on one of the same kind.
    static const QImage device(1, 1, QImage::Format_RGB32);
    const CellFont cell = CellFontFor(font, &device);
    const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return static_cast<int>(std::lround(QFontMetricsF(cell.font, &device).horizontalAdvance(qtext) * cell.scale));
}

} // namespace gyr
