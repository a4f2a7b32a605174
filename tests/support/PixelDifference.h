// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How far two pictures are apart.

#include "surface/PixelBuffer.h"

namespace gyr::test {

// The number of pixels whose colours differ; -1 when the sizes differ.
inline long DifferingPixels(const PixelBuffer& a, const PixelBuffer& b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return -1;
    long count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.at(x, y) != b.at(x, y) ? 1 : 0;
    return count;
}

} // namespace gyr::test
