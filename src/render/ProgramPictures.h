// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own pictures, drawn with its own figure engine: the logo
// beside the sample box and the application icon.

#include "surface/PixelBuffer.h"

namespace gyr {

// The logo: 76 × 21 pixels, pure blue marks on white.
PixelBuffer DrawLogo();

// The application icon: a many-coloured rosette on black, size × size
// pixels (the window's own is 48 × 48), without a legend.
PixelBuffer DrawIcon(int size = 48);

// The icon drawn on any surface, for example as a vector picture.
void DrawIconOn(Surface& surface, int size);

} // namespace gyr
