// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings text a picture holds (output/HeldSettings.h), found without
// reading more of the picture than the way to it: the chunks of a PNG
// before its image data, the blocks of a GIF before its first frame, the
// chunk headers of a WebP, the first 64 KiB of an SVG, a PDF's document
// information through qpdf. Pictures come from outside: every length is
// checked against the file, every loop is bounded, and whatever does not
// fit the format is refused with one line.

#include "cli/Options.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gyr::cli {

// A picture's bytes, read where asked.
class PictureBytes {
public:
    virtual ~PictureBytes() = default;
    virtual std::uint64_t size() const = 0;
    // Up to `length` bytes from `offset`: fewer only at the end.
    virtual std::string read(std::uint64_t offset, std::size_t length) const = 0;
    // The text of a PDF document's information entry; raises
    // std::runtime_error when the bytes are no readable PDF document.
    virtual std::optional<std::string> pdfInfo(std::string_view key) const = 0;
};

// A picture held in memory.
class PictureInMemory final : public PictureBytes {
public:
    explicit PictureInMemory(std::string_view bytes) : bytes_(bytes) {}
    std::uint64_t size() const override { return bytes_.size(); }
    std::string read(std::uint64_t offset, std::size_t length) const override;
    std::optional<std::string> pdfInfo(std::string_view key) const override;

private:
    std::string_view bytes_;
};

// The settings text, or why there is none: "is a BMP picture, which holds
// no settings", "holds no settings", "is a damaged PNG picture (...)".
SettingsText SettingsHeldIn(const PictureBytes& picture);

} // namespace gyr::cli
