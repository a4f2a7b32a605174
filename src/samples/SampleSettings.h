// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sample as plain drawing settings, for drawings made without the window.

#include "render/FigureSettings.h"
#include "samples/SampleTable.h"

namespace gyr {

// The sample's nine settings over the window's initial values of the rest
// (slow factor 1, hole max 10), with the cycle count of its gears.
FigureSettings SampleSettings(const SampleRow& row);

} // namespace gyr
