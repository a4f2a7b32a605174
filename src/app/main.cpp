// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program entry: --help and --version, or the application object, its
// title, the main window and the message loop.

#include "CommandLine.h"
#include "platform/SessionEnd.h"
#include "ui/ApplicationStart.h"
#include "ui/Unit1.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv)
{
    if (const auto answer = gyr::CommandLineAnswer(argc, argv)) {
        std::cout << *answer << std::flush;
        return std::cout ? 0 : 1;
    }
    QApplication application(argc, argv);
    gyr::PrepareApplication();

    TForm1 form;
    const gyr::CloseOnSessionEnd sessionEnd(form);
    form.show();
    QApplication::exec();
    return 0;
}
