// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one colour table of every animated GIF: the figure's colours exactly
// and greys for the legend's soft edges.
//
//   0 the transparent entry: "as the frame before",
//   1 black, 2 white, 3 … 22 the 20 wheel colours in wheel order,
//   23 … 255 233 greys evenly spread between black and white.
//
// The entries a drawing's frames use come first, so that those frames'
// pixels are small numbers, which a GIF stores in short codes.
//
// The figure draws only wheel colours on black or white, and the legend is
// black or white text whose anti-aliased edges are blends of the two, that
// is greys; so every pixel of a picture maps to its own colour or to a grey
// at most one level away.

#include "surface/Surface.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace gyr {

class GifPalette {
public:
    static constexpr int kSize = 256;
    static constexpr std::uint8_t kTransparent = 0;

    GifPalette();

    // Entry i's colour; the transparent entry holds black.
    const std::array<Colour, kSize>& colours() const noexcept { return colours_; }

    // The entry of a colour: its own where the table has it, else the
    // nearest (least squared distance in red, green and blue).
    std::uint8_t indexOf(Colour colour);

private:
    std::uint8_t nearest(Colour colour) const;

    std::array<Colour, kSize> colours_{};
    std::unordered_map<Colour, std::uint8_t> known_;
    Colour lastColour_ = kBlack;
    std::uint8_t lastIndex_ = 1;
};

} // namespace gyr
