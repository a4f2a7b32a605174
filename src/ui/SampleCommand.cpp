// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sample command: loads one of the built-in samples into the controls
// and draws it.

#include "samples/SampleTable.h"
#include "ui/Unit1.h"

namespace {

// Writes the nine values of a sample strictly in this order. Each gear write
// that changes its field's text runs that field's change handler before the
// next write, so the cycle count ends as the sample's own.
void ApplySample(TForm1& form, const gyr::SampleRow& row)
{
    // Every field of the row, so that a field added to it is not missed here.
    const auto& [g1, g2, g3, hole, colourPosition, colourAngleIndex, g2Placement, g3Placement, g3Rotation] = row;
    form.SpinEdit1->SetValue(g1);
    form.SpinEdit2->SetValue(g2);
    form.SpinEdit5->SetValue(g3);
    form.SpinEdit3->SetValue(hole);
    form.SpinEdit6->SetValue(colourPosition);
    form.RadioGroup6->SetItemIndex(colourAngleIndex);
    form.RadioGroup4->SetItemIndex(g2Placement);
    form.RadioGroup5->SetItemIndex(g3Placement);
    form.RadioGroup3->SetItemIndex(g3Rotation);
}

} // namespace

void TForm1::Button9Click(QObject* Sender)
{
    if (const auto row = gyr::SampleOf(SpinEdit8->Value()))
        ApplySample(*this, *row);
    Button1Click(Sender);
}
