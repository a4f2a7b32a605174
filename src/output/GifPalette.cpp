// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/GifPalette.h"

#include "render/WheelColor.h"

#include <limits>

namespace gyr {
namespace {

constexpr int kWheelColours = 20;
// Entry 1 is black and 2 is white; the wheel colours fill 3 to 22, so the greys start at 23 and
// number 256 − 23 = 233.
constexpr int kBlackEntry = 1;
constexpr int kFirstWheel = 3;
constexpr int kFirstGrey = kFirstWheel + kWheelColours;
constexpr int kGreys = GifPalette::kSize - kFirstGrey;

// The level goes into each of the three bytes: 128 gives 0x808080.
Colour Grey(int level) { return static_cast<Colour>(level) * 0x010101u; }

int Channel(Colour c, int shift) { return static_cast<int>((c >> shift) & 0xFFu); }

// At most 3 × 255² = 195075, well within an int.
int SquaredDistance(Colour a, Colour b)
{
    int sum = 0;
    for (const int shift : {16, 8, 0}) {
        const int d = Channel(a, shift) - Channel(b, shift);
        sum += d * d;
    }
    return sum;
}

} // namespace

GifPalette::GifPalette()
{
    colours_[kBlackEntry] = kBlack;
    colours_[kBlackEntry + 1] = kWhite;
    for (int i = 0; i < kWheelColours; ++i)
        colours_[static_cast<std::size_t>(kFirstWheel + i)] = WheelColor(i);
    // Levels 1 … 254 in kGreys steps: neighbours at most two levels apart.
    for (int i = 0; i < kGreys; ++i)
        colours_[static_cast<std::size_t>(kFirstGrey + i)] = Grey(1 + (i * 253 + (kGreys - 1) / 2) / (kGreys - 1));
    colours_[kTransparent] = kBlack;
    // Filled from the top down, so a colour held by several entries maps to the lowest of them;
    // entry 0 is left out, so no colour looks up as transparent.
    for (int i = kSize - 1; i > kTransparent; --i)
        known_[colours_[static_cast<std::size_t>(i)]] = static_cast<std::uint8_t>(i);
    lastIndex_ = kBlackEntry;
    lastColour_ = kBlack;
}

std::uint8_t GifPalette::nearest(Colour colour) const
{
    int best = kBlackEntry;
    int bestDistance = std::numeric_limits<int>::max();
    // Strict less-than keeps the lowest entry among equally near ones, and entry 0 is never
    // chosen.
    for (int i = kTransparent + 1; i < kSize; ++i) {
        const int d = SquaredDistance(colour, colours_[static_cast<std::size_t>(i)]);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return static_cast<std::uint8_t>(best);
}

std::uint8_t GifPalette::indexOf(Colour colour)
{
    // Bits above the low 24 are dropped, so colours that differ only there share one entry.
    colour &= 0xFFFFFFu;
    if (colour == lastColour_)
        return lastIndex_;
    const auto found = known_.find(colour);
    // A colour the table lacks is searched for once and then remembered in known_.
    const std::uint8_t index = found != known_.end() ? found->second : known_[colour] = nearest(colour);
    lastColour_ = colour;
    lastIndex_ = index;
    return index;
}

} // namespace gyr
