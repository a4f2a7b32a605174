// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a picture as a PNG file through libpng: 8-bit RGB, no alpha,
// lossless, streamed row by row, with the picture's settings text
// (HeldSettings.h) when it has one.

#include "output/ByteSink.h"
#include "surface/PixelBuffer.h"

#include <string_view>

namespace gyr {

// Raises std::runtime_error when libpng fails, or the sink's own error
// when the sink refuses bytes.
void WritePng(const PixelBuffer& picture, ByteSink& out, const RowProgress& progress = {},
              std::string_view settings = {});

} // namespace gyr
