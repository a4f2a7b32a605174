// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The gear train drawn over a picture of its figure: the three pitch
// circles with a mark for each tooth (every few teeth where they would
// crowd), G2's spoke, the centres, the arm from G3's centre to the pen hole
// and the pen point. The lines are anti-aliased and laid over the picture
// in a muted grey, partly see-through, so that the figure shows through
// them; each pixel is blended once however many lines cross it. The
// picture is put back as it was when the drawing ends.

#include "render/GearTrain.h"
#include "surface/PixelBuffer.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace gyr {

struct GearStyle {
    Colour colour = 0x808080;
    double opacity = 0.6;  // of the lines; the pen point is opaque
    double unit = 1;       // pixels: the width of a line
};

// The style on a picture of this height and background (0 black, 1 white):
// lines a pixel wide on the window's sizes, wider on larger pictures.
GearStyle GearStyleFor(std::int32_t bgIndex, int height);

class GearPicture {
public:
    GearPicture(PixelBuffer& picture, const GearTrain& train, const GearStyle& style);
    ~GearPicture() { remove(); }
    GearPicture(const GearPicture&) = delete;
    GearPicture& operator=(const GearPicture&) = delete;

    // Puts back the pixels the drawing covered (the destructor does it too).
    void remove();

private:
    PixelBuffer& picture_;
    std::vector<std::pair<std::size_t, std::uint32_t>> covered_;  // pixel index, its value before
};

} // namespace gyr
