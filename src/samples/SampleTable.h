// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 31 built-in samples: nine settings each, in the order they are
// written into the controls, named as FigureSettings names them. The rest
// (slow factor, hole max) a sample leaves as they are.

#include <array>
#include <cstdint>
#include <optional>

namespace gyr {

struct SampleRow {
    std::int32_t g1, g2, g3;
    std::int32_t hole;
    std::int32_t colourPosition;
    std::int32_t colourAngleIndex;  // 0 "1", 1 "2", 2 "3", 3 "6", 4 "9", 5 "18"
    std::int32_t g2Placement;       // 0 in, 1 out
    std::int32_t g3Placement;       // 0 in, 1 out
    std::int32_t g3Rotation;        // 0 anti-clock, 1 clock
};

inline constexpr int kSampleCount = 31;

const std::array<SampleRow, kSampleCount>& SampleTable();

// The row of sample n, or nothing when n has no row.
std::optional<SampleRow> SampleOf(std::int32_t n);

} // namespace gyr
