// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What writing a file does with a file that already has the name.

namespace gyr {

enum class ExistingFile {
    Replace, // Save: the new file takes the place of the old one (through a link, of the file it leads to)
    Keep,    // a series: the name must be free, and anything under it stays
};

} // namespace gyr
