// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ApplicationStart.h"

#include "platform/ErrorDisplay.h"
#include "platform/PixelImage.h"
#include "render/ProgramPictures.h"
#include "system/ProcessSignals.h"
#include "text/FontSubstitution.h"

#include <QApplication>
#include <QGuiApplication>
#include <QString>
#include <QPixmap>

namespace gyr {

QIcon ProgramIcon()
{
    return QIcon(QPixmap::fromImage(ToQImage(DrawIcon())));
}

void PrepareApplication()
{
    PrepareProcessSignals();
    InitApplicationTitle();
    // Desktops match the running window to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
    RegisterFontSubstitutions();
    QApplication::setWindowIcon(ProgramIcon());
}

} // namespace gyr
