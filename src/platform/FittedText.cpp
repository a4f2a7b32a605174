// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FittedText.h"

#include <QFontMetrics>

#include <algorithm>

namespace gyr {

int TextWidth(const QFont& font, const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QFontMetrics metrics(font);
    // Taking the larger of the advance and the ink's right edge plus one covers letters whose ink
    // overhangs their advance.
    return std::max(metrics.horizontalAdvance(text), metrics.tightBoundingRect(text).right() + 1);
}

QFont FittedFont(const QFont& font, const QString& caption, int room)
{
    QFont fitted = font;
    // There are at most two tries. A caption that does not fit gets -0.5 px spacing and is
    // measured again. If it still does not fit, it gets -1 px, and the loop ends without
    // measuring, so the result is -1 px even when the caption still overflows.
    for (const qreal closer : {0.5, 1.0}) {
        if (TextWidth(fitted, caption) <= room)
            break;
        fitted.setLetterSpacing(QFont::AbsoluteSpacing, -closer);
    }
    return fitted;
}

} // namespace gyr
