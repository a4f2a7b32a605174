#pragma once
// The colour depth of the display the program runs on.

namespace gyr {

// Bits per pixel of the primary screen; 32 when there is no screen.
int ScreenColourDepth();

} // namespace gyr
