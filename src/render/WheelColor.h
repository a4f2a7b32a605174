// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "surface/Surface.h"

#include <cstdint>

namespace gyr {

// One of the 20 colours of the colour wheel for a band number; black for a
// band whose remainder by 20 is negative.
Colour WheelColor(std::int32_t index);

} // namespace gyr
