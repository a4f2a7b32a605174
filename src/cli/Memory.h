// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a pixel picture fits in the memory the machine can give.

#include "cli/Options.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gyr::cli {

// The bytes a pixel picture of that size needs while it is drawn and
// written: its pixels, the tracer's layers and some room for the rest.
std::uint64_t PixelPictureBytes(std::int32_t width, std::int32_t height);
// The same for work that holds that many whole pictures at once.
std::uint64_t PixelPicturesBytes(std::int32_t width, std::int32_t height, int pictures);

// The bytes this process may still take: the system's available memory
// (MemAvailable of /proc/meminfo), less where the memory limit of its
// control group (CgroupMemory.h) or a limit on the process's address space
// or data leaves less. Nothing when none of them can be read.
std::optional<std::uint64_t> AvailableMemoryBytes();

// What a run's memory goes to, for the message when it runs out: the
// pixels of a pixel picture, the frames of an animation, the strokes of a
// PDF page or the drawing of an SVG picture ("a 800x600 picture", "the
// strokes of the PDF page (7413121 points)").
std::string MemoryUseText(const RenderOptions& options);

// The value of the "MemAvailable:" line of a /proc/meminfo text, in bytes.
std::optional<std::uint64_t> MemAvailableOf(std::string_view meminfo);

} // namespace gyr::cli
