// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The look of the group controls: an etched frame with the caption standing
// in its top edge.

#include <QRect>
#include <QString>

class QWidget;

namespace gyr {

void PaintCaptionFrame(QWidget& widget, const QString& caption);

// The area inside the frame, below the caption.
QRect InsideCaptionFrame(const QWidget& widget);

} // namespace gyr
