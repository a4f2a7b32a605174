#pragma once
// The program's own pictures, drawn with its own figure engine: the logo
// beside the sample box and the application icon.

#include "surface/PixelBuffer.h"

namespace gyr {

// The logo: 76 × 21 pixels, pure blue marks on white.
PixelBuffer DrawLogo();

// The application icon: 48 × 48 pixels, a many-coloured rosette on black.
PixelBuffer DrawIcon();

} // namespace gyr
