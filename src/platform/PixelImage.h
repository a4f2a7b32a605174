#pragma once
// A pixel buffer as a Qt image, for the controls and icons that show one.

#include "surface/PixelBuffer.h"

#include <QImage>

namespace gyr {

QImage ToQImage(const PixelBuffer& buffer);

} // namespace gyr
