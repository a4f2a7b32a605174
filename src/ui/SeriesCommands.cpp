// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The hidden series panel: shown by a double click on the logo's frame,
// hidden by a double click on itself; it exports series of pictures that
// differ only in the colour position or in the pen hole.

#include "output/SeriesNames.h"
#include "platform/BusyCursor.h"
#include "system/IntText.h"
#include "system/SafeFileWrite.h"
#include "ui/Unit1.h"

namespace {

// Saves the picture of the current settings as Save does, straight under
// its numbered name: the picture file name without ".bmp", the series index
// as two digits, ".bmp". A file under the plain picture name is never
// touched, and none is ever replaced: a taken name ends the series with the
// error of a refused rename (183) before the picture is drawn, with every
// setting as a finished save leaves it.
void SaveNumbered(TForm1& form, std::int32_t index)
{
    const std::string name = gyr::SeriesFileName(form.PictureFileName(), index);
    gyr::CheckNameFree(name);
    form.SavePicture(name, gyr::ExistingFile::Keep);
}

// Every series picture is 640 × 480 on white.
void SelectSeriesPicture(TForm1& form)
{
    form.RadioGroup1->SetItemIndex(1);
    form.RadioGroup2->SetItemIndex(0);
}

} // namespace

void TForm1::Panel5DblClick(QObject*)
{
    Panel8->show();
}

// The value is written while the old maximum still holds, then the maximum
// is lowered: the pen hole ends at 10 whatever it was.
void TForm1::Panel8DblClick(QObject*)
{
    Panel8->hide();
    SpinEdit3->SetValue(10);
    SpinEdit3->SetMaxValue(10);
}

void TForm1::Button7Click(QObject*)
{
    const gyr::BusyCursor busy;
    SelectSeriesPicture(*this);
    for (std::int32_t v = 0; v <= gyr::kLastColourPosition; ++v) {
        SpinEdit6->SetValue(v);
        SaveNumbered(*this, v);
    }
}

void TForm1::Button8Click(QObject*)
{
    const gyr::BusyCursor busy;
    SpinEdit3->SetMaxValue(gyr::StrToInt(RadioGroup7->ItemText()));
    SelectSeriesPicture(*this);
    const std::int32_t last = SpinEdit3->MaxValue();
    for (std::int32_t v = 0; v <= last; ++v) {
        SpinEdit3->SetValue(v);
        SaveNumbered(*this, v);
    }
}
