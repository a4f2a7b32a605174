// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PixelImage.h"

namespace gyr {

// The buffer's pixels are 0xFFRRGGBB, which is what RGB32 holds; the image
// takes its own copy.
QImage ToQImage(const PixelBuffer& buffer)
{
    if (buffer.width() == 0 || buffer.height() == 0)
        return {};
    const QImage view(reinterpret_cast<const uchar*>(buffer.data()), buffer.width(), buffer.height(),
                      static_cast<qsizetype>(buffer.width()) * 4, QImage::Format_RGB32);
    return view.copy();
}

} // namespace gyr
