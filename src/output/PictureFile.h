#pragma once
// A saved picture: its size from the picture-size item text, and the file.

#include "platform/PixelBuffer.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gyr {

struct PictureSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// "800*600" gives 800 × 600: the digits before the first "*" and those after
// it, each read as an integer (EConvertError when either is none, the width
// first).
PictureSize PictureSizeOf(std::string_view itemText);

// Writes the picture as a bitmap file of that name, at the bits per pixel of
// a display of that colour depth, replacing a file of the name only once
// the new one is complete. Raises EFCreateError or EWriteError.
void WritePictureFile(const PixelBuffer& picture, const std::string& name, int displayDepth);

} // namespace gyr
