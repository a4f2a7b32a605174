// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The busy cursor shown while a long command runs; restored when the
// command ends, however it ends. It marks the command too (LongCommand.h):
// its long work keeps the windows alive and can be called off by Escape.

#include "platform/LongCommand.h"

namespace gyr {

class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    LongCommand command_;
};

} // namespace gyr
