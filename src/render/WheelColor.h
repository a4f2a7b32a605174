#pragma once
#include "surface/Surface.h"

#include <cstdint>

namespace gyr {

// One of the 20 colours of the colour wheel for a band number; black for a
// band whose remainder by 20 is negative.
Colour WheelColor(std::int32_t index);

} // namespace gyr
