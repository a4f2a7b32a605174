// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program sets up once its application object exists and before
// its window is made: the process's signals, the title, the font
// substitutions and the icon.

#include <QIcon>

namespace gyr {

// The reverse-DNS id of the program: its desktop entry, icon and metainfo.
inline constexpr const char* kApplicationId = GYR_APP_ID;

void PrepareApplication();

// The application icon, drawn by the figure engine.
QIcon ProgramIcon();

} // namespace gyr
