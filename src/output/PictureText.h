#pragma once
// The text renderer of pictures drawn off the window (saved pictures), so
// their legend is written as on the window.

#include "platform/PixelBuffer.h"

#include <memory>

namespace gyr {

std::shared_ptr<TextRenderer> PictureTextRenderer();

} // namespace gyr
