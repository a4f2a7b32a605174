// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ShownText.h"

namespace gyr::cli {

std::string Shown(std::string_view value)
{
    if (value.empty())
        return "nothing";
    constexpr std::size_t kLongest = 80;
    std::string shown;
    // Each byte below 0x20 or equal to 0x7F becomes "?"; bytes from 0x80 up pass unchanged, so
    // UTF-8 letters keep their bytes.
    for (const char c : value.substr(0, kLongest))
        shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    if (value.size() > kLongest)
        shown += "...";
    return shown;
}

} // namespace gyr::cli
