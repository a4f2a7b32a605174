// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The name of the window's picture, from the settings shown now.

#include "output/PictureName.h"
#include "ui/Unit1.h"

std::string TForm1::PictureFileName()
{
    gyr::PictureNameSettings settings;
    settings.g1 = SpinEdit1->Value();
    settings.g2 = SpinEdit2->Value();
    settings.g3 = SpinEdit5->Value();
    settings.penHole = SpinEdit3->Value();
    settings.g2Placement = RadioGroup4->ItemIndex();
    settings.g3Placement = RadioGroup5->ItemIndex();
    settings.g3Rotation = RadioGroup3->ItemIndex();
    return gyr::PictureFileNameOf(settings);
}
