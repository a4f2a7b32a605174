// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the README's screenshot: starts the main window, presses "&Draw"
// and saves the screen as a PNG. Run under a virtual X server
// (scripts/screenshot.sh). With --else the second panel is shown first;
// with --series also the series panel (a double click on the logo's frame).

#include "ui/ApplicationStart.h"
#include "ui/Unit1.h"

#include "support/Mouse.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const std::string option = argc == 3 ? argv[2] : "";
    const bool withSeries = option == "--series";
    const bool withElse = option == "--else" || withSeries;
    if (argc < 2 || argc > 3 || (argc == 3 && !withElse)) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [--else | --series]\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    gyr::PrepareApplication();

    TForm1 form;
    form.move(0, 0);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    form.activateWindow();
    QTest::qWaitForWindowActive(&form);
    if (withElse)
        QTest::mouseClick(form.Panel3, Qt::LeftButton);
    if (withSeries)
        gyr::test::DoubleClick(form.Panel5, QPoint(1, 12));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QTest::qWait(300);

    const QPixmap shot = form.screen()->grabWindow(0, form.x(), form.y(), form.frameGeometry().width(),
                                                  form.frameGeometry().height());
    return shot.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
