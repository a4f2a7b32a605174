// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Formats.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <string>

namespace gyr::cli {
namespace {

// Each row gives format, name, extension, then the flags pixels, animated, video, plotter and
// picture in that order. HPGL has two rows: every lookup scans from the top and takes the first
// match, so InfoOf and FormatNamed give the ".hpgl" row, and only FormatOfPath reaches ".plt".
constexpr std::array<FormatInfo, 10> kFormats = {{
    {PictureFormat::Bmp, "bmp", ".bmp", true, false, false, false, true},
    {PictureFormat::Png, "png", ".png", true, false, false, false, true},
    {PictureFormat::Svg, "svg", ".svg", false, false, false, true, true},
    {PictureFormat::Pdf, "pdf", ".pdf", false, false, false, false, true},
    {PictureFormat::Gif, "gif", ".gif", true, true, false, false, false},
    {PictureFormat::Webp, "webp", ".webp", true, true, false, false, false},
    {PictureFormat::Mp4, "mp4", ".mp4", true, true, true, false, false},
    {PictureFormat::Webm, "webm", ".webm", true, true, true, false, false},
    {PictureFormat::Hpgl, "hpgl", ".hpgl", false, false, false, true, false},
    {PictureFormat::Hpgl, "hpgl", ".plt", false, false, false, true, false},
}};

// Each byte passes through unsigned char because std::tolower only takes values an unsigned char
// can hold, or EOF.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

std::span<const FormatInfo> Formats() { return kFormats; }

// A linear scan that returns the first row for the format. It throws only if the format has no row
// in kFormats.
const FormatInfo& InfoOf(PictureFormat format)
{
    for (const FormatInfo& info : kFormats)
        if (info.format == format)
            return info;
    throw std::logic_error("a picture format without its entry");
}

// The name is lowercased before it is compared, so "PNG" becomes "png" and gives Png. No row has
// an empty name, so "" gives nothing.
std::optional<PictureFormat> FormatNamed(std::string_view name)
{
    const std::string lower = Lower(name);
    for (const FormatInfo& info : kFormats)
        if (info.name == lower)
            return info.format;
    return std::nullopt;
}

// Only the part after the last '/' is looked at. Its last dot starts the extension, which keeps
// the dot and is lowercased: "out/x.tar.PLT" gives ".plt", which is HPGL. A base with no dot, or
// one whose only dot comes first (".png"), has no extension and gives nothing.
std::optional<PictureFormat> FormatOfPath(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    const std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return std::nullopt;
    const std::string extension = Lower(base.substr(dot));
    for (const FormatInfo& info : kFormats)
        if (info.extension == extension)
            return info.format;
    return std::nullopt;
}

// These lists are written out here, not taken from kFormats, so they change only when this text
// does.
std::string_view FormatNamesText(bool animated) { return animated ? "gif, webp, mp4 or webm" : "bmp, png, svg or pdf"; }

} // namespace gyr::cli
