// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Captions in the room the form leaves them. The form was laid out for the
// reference face; the face that stands in for it runs a little wider, so a
// caption that does not fit its room is set with its letters up to one
// pixel closer. Whatever still does not fit is clipped by the caller inside
// its control's frame, never painted over it.

#include <QFont>
#include <QString>

namespace gyr {

// The width a text covers in a font: its advance or its ink, whichever
// reaches further.
int TextWidth(const QFont& font, const QString& text);

// The font for a caption within a room of this many pixels: the font itself
// when the caption fits, otherwise the same font with its letters set as
// much closer as needed, up to one pixel (the closest when even that does
// not fit).
QFont FittedFont(const QFont& font, const QString& caption, int room);

} // namespace gyr
