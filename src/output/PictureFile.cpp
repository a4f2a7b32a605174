/*
 * Turns picture-size item text into a width and height, and writes a picture as a bitmap at the
 * bits per pixel of a display depth, encoding the whole file before writing it.
 */
#include "output/PictureFile.h"

#include "output/BmpEncoder.h"
#include "output/PictureName.h"
#include "platform/IntText.h"
#include "platform/SafeFileWrite.h"

#include <vector>

namespace gyr {

PictureSize PictureSizeOf(std::string_view itemText)
{
    PictureSize size;
    // For "800*600" the text before the first "*" gives 800, and the text after it gives 600.
    size.width = StrToInt(SplitPart(itemText, "*", "-"));
    size.height = StrToInt(SplitPart(itemText, "*", "+"));
    return size;
}

void WritePictureFile(const PixelBuffer& picture, const std::string& name, int displayDepth)
{
    const int bits = BmpBitsForDepth(displayDepth);
    const std::vector<Colour> palette = bits <= 8 ? DisplayPalette(bits) : std::vector<Colour>{};
    const std::vector<std::uint8_t> file = EncodeBmp(picture, bits, palette);
    WriteFileReplacing(name, file);
}

} // namespace gyr
