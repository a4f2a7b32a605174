// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/PictureName.h"

#include "system/IntText.h"

#include <algorithm>
#include <cstdint>

namespace gyr {
namespace {

// Count characters of Text from the 1-based position Start, the way the
// program's string copy works: a start below 1 counts as 1, and the count is
// cut at the end of the text.
std::string Copy(std::string_view text, std::int64_t start, std::int64_t count)
{
    start = std::max<std::int64_t>(start, 1);
    const std::int64_t length = static_cast<std::int64_t>(text.size());
    count = std::min(count, length - start + 1);
    if (count <= 0)
        return {};
    return std::string(text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count)));
}

} // namespace

std::string ZeroPad(std::int32_t Number, std::int32_t Width)
{
    static constexpr std::string_view kZeros = "000000";
    const std::string digits = IntToStr(Number);
    const std::int64_t missing = static_cast<std::int64_t>(Width) - static_cast<std::int64_t>(digits.size());
    return Copy(kZeros, 1, missing) + digits;
}

std::string SplitPart(std::string_view Text, std::string_view Separator, std::string_view Which)
{
    std::int64_t p = 0;
    if (!Text.empty() && !Separator.empty()) {
        const std::size_t found = Text.find(Separator);
        if (found != std::string_view::npos)
            p = static_cast<std::int64_t>(found) + 1;
    }
    const auto l = static_cast<std::int64_t>(Text.size());
    const auto s = static_cast<std::int64_t>(Separator.size());
    if (Which == "-")
        return Copy(Text, 1, p - 1);
    if (Which == "+")
        return Copy(Text, p + s, l - p - s + 1);
    return {};
}

std::string PictureFileNameOf(const FigureControls& s)
{
    return "S" + ZeroPad(s.g1(), 3) + ZeroPad(s.g2(), 3) + ZeroPad(s.g3(), 3) + "_" + ZeroPad(s.hole(), 2) +
           IntToStr(s.g2Placement()) + IntToStr(s.g3Placement()) + IntToStr(s.g3Rotation()) + ".bmp";
}

std::string PictureFileNameOf(const FigureSettings& settings)
{
    return PictureFileNameOf(SettingsControls(settings));
}

} // namespace gyr
