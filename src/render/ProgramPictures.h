// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own pictures, drawn with its own figure engine: the logo
// beside the sample box, the icon of the desktop's menus and the window's
// icon.

#include "surface/PixelBuffer.h"

#include <cstdint>
#include <vector>

namespace gyr {

// The logo: 76 × 21 pixels, pure blue marks on white.
PixelBuffer DrawLogo();

// A picture on a transparent ground: pixels 0xAARRGGBB with straight
// (not premultiplied) alpha, rows top to bottom.
struct TranslucentPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    static constexpr std::uint32_t AlphaOf(std::uint32_t pixel) { return pixel >> 24; }
};

// The icon's shapes at one size, in pixels of that size: a dark gear-shaped
// plate with a lighter rim, which stands out on light panels and keeps its
// outline on dark ones, and a many-coloured rosette on it.
struct IconLayout {
    double centre = 0;       // both coordinates of the plate's centre
    double outerRadius = 0;  // the tips of the plate's teeth
    double rootRadius = 0;   // the feet of the teeth
    double rimWidth = 0;     // the rim along the plate's edge
    double figureBox = 0;    // the side of the square the figure is drawn in, centred on the plate
    double penWidth = 0;     // the figure's pen
};
IconLayout IconLayoutOf(int size);

inline constexpr int kIconTeeth = 12;
inline constexpr Colour kIconPlate = 0x0C0C0C;
inline constexpr Colour kIconRim = 0xA0A0A0;

// The distance of the plate's edge from its centre in the direction of
// angle (radians, from the x axis towards y).
double PlateRadiusAt(const IconLayout& layout, double angle);
// The same for the plate's dark face inside its rim.
double PlateFaceRadiusAt(const IconLayout& layout, double angle);

// The icon's figure in a square of box pixels, drawn with a pen penWidth
// pixels wide on a ground the surface keeps (nothing is filled), without
// the legend.
void DrawIconFigureOn(Surface& surface, int box, int penWidth);

// The icon of the desktop's menus and launchers: size × size pixels, the
// plate and the figure anti-aliased on a transparent ground.
TranslucentPicture DrawDesktopIcon(int size);

// The window's icon: the same picture on black, size × size pixels (the
// window's own is 48 × 48).
PixelBuffer DrawIcon(int size = 48);

} // namespace gyr
