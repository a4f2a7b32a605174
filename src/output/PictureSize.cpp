// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/PictureSize.h"

#include "output/PictureName.h"
#include "system/IntText.h"

namespace gyr {

PictureSize PictureSizeOf(std::string_view itemText)
{
    PictureSize size;
    size.width = StrToInt(SplitPart(itemText, "*", "-"));
    size.height = StrToInt(SplitPart(itemText, "*", "+"));
    return size;
}

} // namespace gyr
