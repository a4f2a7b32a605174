// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pixel buffer as a Qt image, for the controls and icons that show one.

#include "surface/PixelBuffer.h"

#include <QImage>

namespace gyr {

QImage ToQImage(const PixelBuffer& buffer);

} // namespace gyr
