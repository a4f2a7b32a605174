// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ProgramPictures.h"

#include "render/DrawFigure.h"
#include "surface/ForwardingSurface.h"

#include <array>
#include <cstdint>

namespace gyr {
namespace {

constexpr Colour kLogoBlue = 0x0000FF;

// Glyphs of five by seven pixels, one string per row, '#' set.
using Glyph = std::array<const char*, 7>;
constexpr Glyph kG = {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."};
constexpr Glyph kY = {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."};
constexpr Glyph kR = {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"};
constexpr Glyph k3 = {"####.", "....#", "....#", ".###.", "....#", "....#", "####."};

void DrawGlyph(PixelBuffer& buffer, const Glyph& glyph, int left, int top, int scale)
{
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 5; ++column)
            if (glyph[static_cast<std::size_t>(row)][column] == '#')
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        buffer.set(left + column * scale + dx, top + row * scale + dy, kLogoBlue);
}

// Passes everything to the surface but text: the icon is the figure alone,
// without its legend.
class WithoutText final : public ForwardingSurface {
public:
    using ForwardingSurface::ForwardingSurface;

    void textOut(int, int, std::string_view) override {}
    PixelSurface* pixelSurface() noexcept override { return target().pixelSurface(); }
};

} // namespace

PixelBuffer DrawLogo()
{
    PixelBuffer logo(76, 21, kWhite);

    // A small rosette on the left, every mark of it in blue.
    PixelBuffer rosette(21, 21, kWhite);
    PixelSurface surface(rosette);
    DrawFigureOn(surface, 21, 21, 1, FigureSettings{.g1 = 96, .g2 = 40, .g3 = 30, .cycleCount = 5});
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x)
            if (rosette.at(x, y) != kWhite)
                logo.set(x, y, kLogoBlue);

    // "GYR3" in letters twice the glyph size.
    int left = 24;
    for (const Glyph* glyph : {&kG, &kY, &kR, &k3}) {
        DrawGlyph(logo, *glyph, left, 3, 2);
        left += 12;
    }
    return logo;
}

void DrawIconOn(Surface& surface, int size)
{
    WithoutText figureOnly(surface);
    DrawFigureOn(figureOnly, size, size, 0, FigureSettings{.colourAngle = 18});
}

PixelBuffer DrawIcon(int size)
{
    PixelBuffer icon(size, size, kBlack);
    PixelSurface surface(icon);
    DrawIconOn(surface, size);
    return icon;
}

} // namespace gyr
