// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The name of the window's picture, from the settings shown now.

#include "output/PictureName.h"
#include "ui/FormControls.h"
#include "ui/Unit1.h"

std::string TForm1::PictureFileName()
{
    return gyr::PictureFileNameOf(FormControls(*this));
}
