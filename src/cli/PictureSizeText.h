// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Picture sizes as the command line writes them: WIDTHxHEIGHT.

#include "output/PictureSize.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace gyr::cli {

// The largest side and the largest number of pixels of a picture.
inline constexpr std::int32_t kLargestSide = 32767;
inline constexpr std::int64_t kLargestPixels = std::int64_t{1} << 28;

// "800x600" (or "800X600") gives 800 × 600: two decimal numbers without
// signs, each side 1 … kLargestSide and together at most kLargestPixels.
// Anything else is no size.
std::optional<PictureSize> ParsePictureSize(std::string_view text);

} // namespace gyr::cli
