// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The picture-size item text taken apart: SplitPart against its documented
// results, and PictureSizeOf against the two parts read as integers.

#include "output/PictureName.h"
#include "output/PictureSize.h"
#include "system/Errors.h"
#include "system/IntText.h"

#include "FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using gyr::fuzz::Check;

// SplitPart's results as documented, position by position: P, counted from
// 1, is where the separator first occurs (0 when it does not, or when the
// text or the separator is empty); "-" gives the P − 1 characters before
// it; "+" the characters from position P + S on, a start below 1 counting
// as 1; anything else gives nothing.
std::string Documented(std::string_view text, std::string_view separator, std::string_view which)
{
    std::size_t p = 0;
    if (!text.empty() && !separator.empty() && text.find(separator) != std::string_view::npos)
        p = text.find(separator) + 1;
    if (which == "-")
        return std::string(text.substr(0, p == 0 ? 0 : p - 1));
    if (which == "+") {
        const std::size_t start = std::max<std::size_t>(p + separator.size(), 1);
        return start > text.size() ? std::string() : std::string(text.substr(start - 1));
    }
    return {};
}

void CheckSplitPart(std::string_view text, std::string_view separator, std::string_view which)
{
    const std::string part = gyr::SplitPart(text, separator, which);
    Check(part == Documented(text, separator, which), "SplitPart gives its documented part", text);

    const std::size_t found = separator.empty() ? std::string_view::npos : text.find(separator);
    if (found != std::string_view::npos) {
        // Around the first separator, the two parts make the text again.
        const std::string joined = gyr::SplitPart(text, separator, "-") + std::string(separator) +
                                   gyr::SplitPart(text, separator, "+");
        Check(joined == text, "the parts around the separator make the text", text);
    }
}

// The width is read from the part before the first "*", the height from
// the part after it; an error names the part that is no integer, the
// width's first.
void CheckPictureSize(std::string_view text)
{
    const std::string widthText = gyr::SplitPart(text, "*", "-");
    const std::string heightText = gyr::SplitPart(text, "*", "+");
    const std::optional<std::int32_t> width = gyr::TryStrToInt(widthText);
    const std::optional<std::int32_t> height = gyr::TryStrToInt(heightText);
    try {
        const gyr::PictureSize size = gyr::PictureSizeOf(text);
        Check(width && height && size.width == *width && size.height == *height,
              "PictureSizeOf reads both parts", text);
    } catch (const gyr::EConvertError& e) {
        const std::string& refused = !width ? widthText : heightText;
        Check(!width || !height, "PictureSizeOf refuses only a part that is no integer", text);
        Check(std::string_view(e.what()) == gyr::EConvertError(refused).what(),
              "the error names the first part that is no integer", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view whole(reinterpret_cast<const char*>(data), size);
    CheckPictureSize(whole);

    FuzzedDataProvider provider(data, size);
    const std::int32_t width = provider.ConsumeIntegral<std::int32_t>();
    const std::int32_t height = provider.ConsumeIntegral<std::int32_t>();
    const gyr::PictureSize read = gyr::PictureSizeOf(gyr::IntToStr(width) + "*" + gyr::IntToStr(height));
    Check(read.width == width && read.height == height, "a size written as an item text is read back");

    static constexpr std::string_view kWhich[] = {"-", "+", "", "*", "--", "+ "};
    const std::string_view which = kWhich[provider.ConsumeIntegralInRange<std::size_t>(0, std::size(kWhich) - 1)];
    const std::string separator = provider.ConsumeRandomLengthString(3);
    const std::string text = provider.ConsumeRemainingBytesAsString();
    CheckSplitPart(text, separator, which);
    CheckSplitPart(text, "*", "-");
    CheckSplitPart(text, "*", "+");
    return 0;
}
