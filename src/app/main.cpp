// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program entry: the application object, its title, the main window and
// the message loop.

#include "platform/SessionEnd.h"
#include "ui/ApplicationStart.h"
#include "ui/Unit1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    gyr::PrepareApplication();

    TForm1 form;
    const gyr::CloseOnSessionEnd sessionEnd(form);
    form.show();
    QApplication::exec();
    return 0;
}
