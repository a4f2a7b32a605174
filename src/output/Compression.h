// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How hard the lossless encoders (PNG, WebP) work for a smaller file; every
// choice keeps every pixel.

namespace gyr {

enum class Compression {
    Fast,     // the least time, a somewhat larger file
    Default,  // nearly the smallest file for little more time
    Best,     // the smallest file the encoder makes, at many times the time
};

} // namespace gyr
