#include "output/BmpFile.h"

#include "output/BmpEncoder.h"
#include "system/SafeFileWrite.h"

#include <vector>

namespace gyr {

void WriteBmpFile(const PixelBuffer& picture, const std::string& name, int displayDepth)
{
    const int bits = BmpBitsForDepth(displayDepth);
    const std::vector<Colour> palette = bits <= 8 ? DisplayPalette(bits) : std::vector<Colour>{};
    const std::vector<std::uint8_t> file = EncodeBmp(picture, bits, palette);
    WriteFileReplacing(name, file);
}

} // namespace gyr
