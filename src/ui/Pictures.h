#pragma once
// The program's own pictures, drawn at start with its own figure engine.

#include <QImage>

namespace gyr {

// The logo: 76 × 21 pixels, pure blue marks on white.
QImage MakeLogo();

// The application icon: 48 × 48 pixels, a many-coloured rosette on black.
QImage MakeIconPicture();

} // namespace gyr
