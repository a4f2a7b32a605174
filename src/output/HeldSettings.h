// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where each picture format keeps the settings text of its picture (the
// program's settings JSON): the writers put it there, the command line's
// --from reads it back.
//
// - PNG: an uncompressed iTXt chunk with kSettingsKeyword, before the
//   image data.
// - SVG: <metadata id="gyrandel3-settings"> right after the title.
// - PDF: the document information entry kPdfSettingsKey.
// - GIF: a comment extension before the first frame.
// - WebP: a chunk of its own, kWebpSettingsChunk, after the frames.

#include <cstddef>
#include <string_view>

namespace gyr {

inline constexpr std::string_view kSettingsKeyword = "gyrandel3-settings";
inline constexpr std::string_view kPdfSettingsKey = "Gyrandel3Settings";
inline constexpr std::string_view kWebpSettingsChunk = "GYRS";

// The longest settings text a picture holds; the reader refuses longer.
inline constexpr std::size_t kLargestSettingsText = 65536;

} // namespace gyr
