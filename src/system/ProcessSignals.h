// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every program of the project sets up about signals before it does
// any work.

namespace gyr {

// Makes the process ignore the file-size-limit signal (SIGXFSZ). A write
// past the limit (`ulimit -f`) then fails with an error that the save
// reports and cleans up after, as on a full disk, instead of ending the
// program and losing the window's work. Call once at start-up, before
// other threads exist.
void PrepareProcessSignals();

} // namespace gyr
