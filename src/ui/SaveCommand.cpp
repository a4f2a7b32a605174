// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "&Save": the figure drawn afresh on a new picture of the chosen size and
// written as a bitmap file in the current directory.

#include "output/BmpFile.h"
#include "output/PictureSize.h"
#include "platform/BusyCursor.h"
#include "platform/ScreenDepth.h"
#include "surface/PixelBuffer.h"
#include "system/SafeFileWrite.h"
#include "text/QtTextRenderer.h"
#include "ui/Unit1.h"

void TForm1::Button4Click(QObject*)
{
    SavePicture(PictureFileName(), gyr::ExistingFile::Replace);
}

// The slow factor is 1 while the figure is traced and is put back as the
// last step, so a failure leaves it at 1. What would refuse the file is
// found before the figure is drawn, with the error the writing would give.
void TForm1::SavePicture(const std::string& name, gyr::ExistingFile existing)
{
    const gyr::BusyCursor busy;
    const std::int32_t slow = SpinEdit4->Value();
    SpinEdit4->SetValue(1);
    gyr::CheckFileWriting(name, existing);

    const gyr::PictureSize size = gyr::PictureSizeOf(RadioGroup2->ItemText());
    gyr::PixelBuffer bitmap(size.width, size.height, gyr::kWhite);
    gyr::PixelSurface canvas(bitmap, gyr::MakeQtTextRenderer());
    DrawFigure(canvas, bitmap.width(), bitmap.height(), RadioGroup1->ItemIndex());
    gyr::WriteBmpFile(bitmap, name, gyr::ScreenColourDepth(), existing);

    SpinEdit4->SetValue(slow);
}
