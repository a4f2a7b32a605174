// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The change handlers of the three gear fields: they keep the cycle count in
// Panel2 current while the gears are edited.

#include "render/CycleCount.h"
#include "system/IntText.h"
#include "ui/Unit1.h"

void TForm1::SpinEdit1Change(QObject*)
{
    if (SpinEdit1->Value() <= 0)
        return;
    const std::int32_t g1 = SpinEdit1->Value();
    const std::int32_t g2 = SpinEdit2->Value();
    const std::int32_t g3 = SpinEdit5->Value();
    Panel2->SetCaption(gyr::IntToStr(gyr::CycleCountOf(g1, g2, g3)));
}

void TForm1::SpinEdit2Change(QObject* Sender)
{
    if (SpinEdit2->Value() > 0)
        SpinEdit1Change(Sender);
}

void TForm1::SpinEdit5Change(QObject* Sender)
{
    if (SpinEdit5->Value() > 0)
        SpinEdit1Change(Sender);
}
