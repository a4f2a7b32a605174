// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing bytes to an open file to the end.

#include <cstdint>
#include <span>

namespace gyr {

// Writes all the bytes, going on after interruptions and short writes.
// Returns 0, or the system's error number of the write that failed (EIO
// when the system took nothing without saying why).
int WriteAll(int fd, std::span<const std::uint8_t> bytes);

} // namespace gyr
