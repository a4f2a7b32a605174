// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object of the widget tests and the benchmarks that use
// windows: on the offscreen platform unless another is asked for, with the
// program's title and font faces.

#include "platform/ErrorDisplay.h"
#include "text/FontSubstitution.h"

#include <QApplication>

namespace gyr::test {

class OffscreenApplication {
public:
    OffscreenApplication(int& argc, char** argv) : app_(argc, argv)
    {
        InitApplicationTitle();
        RegisterFontSubstitutions();
    }

private:
    // The platform is chosen when the application object is made.
    struct Platform {
        Platform()
        {
            if (qgetenv("QT_QPA_PLATFORM").isEmpty())
                qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
        }
    } platform_;
    QApplication app_;
};

} // namespace gyr::test
