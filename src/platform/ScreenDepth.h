// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour depth of the display the program runs on.

namespace gyr {

// Bits per pixel of the primary screen; 32 when there is no screen.
int ScreenColourDepth();

} // namespace gyr
