// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PictureSizeText.h"

#include <charconv>

namespace gyr::cli {
namespace {

// Takes only plain digits, at most nine, so the value always fits in int32 before it is compared
// with kLargestSide. For example "007" gives 7, while "", "0", "+5" and "40000" give no side.
std::optional<std::int32_t> Side(std::string_view digits)
{
    if (digits.empty() || digits.size() > 9)
        return std::nullopt;
    for (const char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    std::int32_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (value < 1 || value > kLargestSide)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<PictureSize> ParsePictureSize(std::string_view text)
{
    // The first x or X splits the text. For "800x600x2" the height part is "600x2", which holds a
    // non-digit, so the text is refused.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return std::nullopt;
    const auto width = Side(text.substr(0, x));
    const auto height = Side(text.substr(x + 1));
    // The product is taken in 64 bits because 32767 × 32767 overflows int32. 20000x20000 is
    // 400,000,000, which is above 2^28 (268,435,456), so it is refused.
    if (!width || !height || std::int64_t{*width} * *height > kLargestPixels)
        return std::nullopt;
    return PictureSize{*width, *height};
}

} // namespace gyr::cli
