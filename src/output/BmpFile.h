// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture written as a bitmap file at the depth of the display.

#include "surface/PixelBuffer.h"
#include "system/ExistingFile.h"

#include <string>

namespace gyr {

// Writes the picture as a bitmap file of that name, at the bits per pixel of
// a display of that colour depth, replacing a file of the name only once
// the new one is complete, or (Keep) only under a free name. Raises
// EFCreateError or EWriteError, and for a taken name with Keep EInOutError
// (system/SafeFileWrite.h).
void WriteBmpFile(const PixelBuffer& picture, const std::string& name, int displayDepth,
                  ExistingFile existing = ExistingFile::Replace);

} // namespace gyr
