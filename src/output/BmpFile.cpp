// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/BmpFile.h"

#include "output/BmpEncoder.h"
#include "system/SafeFileWrite.h"

#include <vector>

namespace gyr {

void WriteBmpFile(const PixelBuffer& picture, const std::string& name, int displayDepth, ExistingFile existing)
{
    const int bits = BmpBitsForDepth(displayDepth);
    // Only depths of 8 bits or fewer take a colour table; deeper ones get none, which BmpLayoutOf
    // requires.
    const std::vector<Colour> palette = bits <= 8 ? DisplayPalette(bits) : std::vector<Colour>{};
    const std::vector<std::uint8_t> file = EncodeBmp(picture, bits, palette);
    // Encoding ends before writing starts, so an encoding error leaves any existing file of the
    // name untouched.
    WriteWholeFile(name, file, existing);
}

} // namespace gyr
