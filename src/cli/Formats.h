// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture formats the command-line program writes, chosen by name or
// by the output's extension: still pictures, and animations (--animate).

#include <optional>
#include <span>
#include <string_view>

namespace gyr::cli {

enum class PictureFormat { Bmp, Png, Svg, Pdf, Gif, Webp, Mp4, Webm, Hpgl };

struct FormatInfo {
    PictureFormat format;
    std::string_view name;       // as --format takes it
    std::string_view extension;  // with its dot
    bool pixels;                 // drawn on a pixel picture first
    bool animated;               // frames of an animation, not a still picture
    bool video;                  // an animation as video, which players need not loop
    bool plotter;                // holds a drawing for pen plotters (--plot)
    bool picture;                // holds a picture
};

// Every format, in the order --help lists them.
std::span<const FormatInfo> Formats();
const FormatInfo& InfoOf(PictureFormat format);

// "png" gives PNG, in any case ("PNG", "Png"). A format may have more than
// one extension (HPGL: .hpgl and .plt); the first is the one it is written
// with.
std::optional<PictureFormat> FormatNamed(std::string_view name);

// The format of a file name's extension, in any case ("x.PNG" is PNG).
std::optional<PictureFormat> FormatOfPath(std::string_view path);

// "bmp, png, svg or pdf" (still pictures) or "gif, webp, mp4 or webm"
// (animations), for messages and help.
std::string_view FormatNamesText(bool animated = false);

} // namespace gyr::cli
