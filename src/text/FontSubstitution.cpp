// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/FontSubstitution.h"

#include <QFont>
#include <QStringList>

namespace gyr {

// Gives Qt substitute faces for two face names, so text asking for a face that is not installed is
// drawn with the first listed substitute that is.
void RegisterFontSubstitutions()
{
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif")});
}

} // namespace gyr
