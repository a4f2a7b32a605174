// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a picture as a PNG file: 8-bit RGB, no alpha, lossless, with the
// picture's settings text (HeldSettings.h) when it has one. The rows are
// filtered (PngFilters.h) and deflated by zlib in parts of a few megabytes
// on every thread the program may use (Workers.h); each part ends on a
// byte boundary with its own dictionary, so the parts joined in order make
// the one zlib stream of the picture, and they are written as they come,
// in IDAT chunks. Any PNG decoder reads the file.

#include "output/ByteSink.h"
#include "output/Compression.h"
#include "surface/PixelBuffer.h"

#include <string_view>

namespace gyr {

// Raises std::runtime_error when zlib fails, or the sink's own error when
// the sink refuses bytes.
void WritePng(const PixelBuffer& picture, ByteSink& out, const RowProgress& progress = {},
              Compression compression = Compression::Default, std::string_view settings = {});

// Rows per part of the zlib stream (for tests: 0, the default, chooses
// parts of a few megabytes).
void WritePngInParts(const PixelBuffer& picture, ByteSink& out, const RowProgress& progress,
                     Compression compression, int partRows, std::string_view settings = {});

} // namespace gyr
