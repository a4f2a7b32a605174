// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/SeriesNames.h"

#include "output/PictureName.h"

namespace gyr {

std::string SeriesFileName(std::string_view pictureName, std::int32_t index, std::string_view extension)
{
    return SplitPart(pictureName, ".", "-") + ZeroPad(index, 2) + std::string(extension);
}

} // namespace gyr
