// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "&Print": after confirmation, the figure drawn afresh on one landscape page
// of the default printer, the job named after the picture file.

#include "platform/BusyCursor.h"
#include "platform/ConfirmDialog.h"
#include "platform/LongCommand.h"
#include "printing/Printer.h"
#include "system/Errors.h"
#include "ui/Unit1.h"

// The slow factor is 1 while the figure is traced and is put back as the
// last step, so a failure leaves it at 1. A page whose drawing fails is
// thrown away, so that nothing half-drawn is printed and the printer is
// free for the next Print. The page is written and handed to the print
// service on a helper thread, the window kept alive meanwhile. A print
// called off by Escape, while the page is drawn or written, sends nothing
// to the printer and puts the slow factor back.
void TForm1::Button3Click(QObject*)
{
    if (!gyr::ConfirmOkCancel(this, QStringLiteral("Print OK")))
        return;
    const gyr::BusyCursor busy;
    const std::int32_t slow = SpinEdit4->Value();
    SpinEdit4->SetValue(1);

    gyr::Printer& printer = gyr::ThePrinter();
    printer.setLandscape();
    printer.setTitle(PictureFileName());
    printer.beginDoc();
    try {
        try {
            DrawFigure(printer.canvas(), printer.pageWidth(), printer.pageHeight(), 1);
        } catch (...) {
            printer.abortDoc();
            throw;
        }
        gyr::LongCommand::Run([&](const std::atomic<bool>& stop) { printer.endDoc(&stop); });
    } catch (const gyr::EAbort&) {
        SpinEdit4->SetValue(slow);
        throw;
    }

    SpinEdit4->SetValue(slow);
}
