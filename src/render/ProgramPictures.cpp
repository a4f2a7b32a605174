// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ProgramPictures.h"

#include "render/DrawFigure.h"
#include "surface/ForwardingSurface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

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

// Passes the figure to the surface with a pen of the icon's width, and
// leaves out the legend's text: the icon is the figure alone.
class IconPen final : public ForwardingSurface {
public:
    IconPen(Surface& target, int penWidth) : ForwardingSurface(target) { target.setPenWidth(penWidth); }

    void setPenWidth(int) override {}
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

IconLayout IconLayoutOf(int size)
{
    const double s = size;
    IconLayout layout;
    layout.centre = s / 2;
    // Half a pixel of room at the edge of the smallest icons for the
    // anti-aliased tips of the teeth.
    layout.outerRadius = s * 0.5 - std::max(0.5, s / 64);
    layout.rootRadius = layout.outerRadius - s * 0.07;
    layout.rimWidth = std::max(1.25, s * 0.035);
    // The figure reaches to within a twenty-first of its box's height of
    // the box's edge, and stays clear of the rim.
    const double figureRadius = layout.rootRadius - layout.rimWidth - std::max(0.6, s * 0.035);
    layout.figureBox = figureRadius * 2 / (1 - 2.0 / 21);
    // Thicker than a pixel at the middle sizes, not heavy at the largest.
    layout.penWidth = std::max(1.0, std::sqrt(s) / 4);
    return layout;
}

// Each tooth: a rising flank, the flat top, a falling flank, the flat foot.
double PlateRadiusAt(const IconLayout& layout, double angle)
{
    constexpr double kFlank = 0.15;
    constexpr double kTop = 0.35;
    const double turns = angle * kIconTeeth / (2 * std::numbers::pi);
    const double phase = turns - std::floor(turns);
    double height = 0;  // 0 at the foot, 1 at the top
    if (phase < kFlank)
        height = phase / kFlank;
    else if (phase < kFlank + kTop)
        height = 1;
    else if (phase < 2 * kFlank + kTop)
        height = 1 - (phase - kFlank - kTop) / kFlank;
    return layout.rootRadius + (layout.outerRadius - layout.rootRadius) * height;
}

// The rim runs along the flanks of the teeth as well as their tops and
// feet: the face's edge at an angle is the nearest the plate's edge comes
// within the rim's width either side, less that width.
double PlateFaceRadiusAt(const IconLayout& layout, double angle)
{
    constexpr int kSamples = 16;
    const double spread = layout.rimWidth / layout.rootRadius;
    double nearest = PlateRadiusAt(layout, angle);
    for (int i = 0; i <= kSamples; ++i)
        nearest = std::min(nearest, PlateRadiusAt(layout, angle - spread + 2 * spread * i / kSamples));
    return nearest - layout.rimWidth;
}

void DrawIconFigureOn(Surface& surface, int box, int penWidth)
{
    IconPen figureOnly(surface, penWidth);
    DrawFigureOn(figureOnly, box, box, 1, FigureSettings{.g1 = 144, .g2 = 80, .g3 = 60, .colourAngle = 18, .cycleCount = 5});
}

TranslucentPicture DrawDesktopIcon(int size)
{
    TranslucentPicture icon{size, size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size)};
    if (size <= 0)
        return icon;
    // Drawn at k × k samples a pixel and averaged: the figure by the
    // program's own engine, the plate by its outline.
    const int k = std::max(4, (256 + size - 1) / size);
    const IconLayout layout = IconLayoutOf(size);
    const int box = static_cast<int>(std::lround(layout.figureBox * k));
    const int offset = static_cast<int>(std::lround(layout.centre * k - box / 2.0));
    PixelBuffer figure = PixelBuffer::Layer(box, box);
    PixelSurface figureSurface(figure);
    DrawIconFigureOn(figureSurface, box, std::max(1, static_cast<int>(std::lround(layout.penWidth * k))));

    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint32_t red = 0, green = 0, blue = 0, covered = 0;
            for (int j = 0; j < k; ++j)
                for (int i = 0; i < k; ++i) {
                    const int sx = x * k + i;
                    const int sy = y * k + j;
                    std::uint32_t sample = 0;
                    const int fx = sx - offset;
                    const int fy = sy - offset;
                    if (figure.contains(fx, fy) && figure.data()[static_cast<std::size_t>(fy) * box + fx] != 0) {
                        sample = figure.at(fx, fy);
                    } else {
                        const double dx = (sx + 0.5) / k - layout.centre;
                        const double dy = (sy + 0.5) / k - layout.centre;
                        const double r = std::hypot(dx, dy);
                        const double angle = std::atan2(dy, dx);
                        if (r >= PlateRadiusAt(layout, angle))
                            continue;
                        sample = r >= PlateFaceRadiusAt(layout, angle) ? kIconRim : kIconPlate;
                    }
                    red += (sample >> 16) & 0xFF;
                    green += (sample >> 8) & 0xFF;
                    blue += sample & 0xFF;
                    ++covered;
                }
            if (covered == 0)
                continue;
            const auto average = [covered](std::uint32_t sum) { return (sum + covered / 2) / covered; };
            const std::uint32_t alpha = (covered * 255 + k * k / 2) / (k * k);
            icon.pixels[static_cast<std::size_t>(y) * size + x] =
                alpha << 24 | average(red) << 16 | average(green) << 8 | average(blue);
        }
    return icon;
}

PixelBuffer DrawIcon(int size)
{
    const TranslucentPicture icon = DrawDesktopIcon(size);
    PixelBuffer onBlack(size, size, kBlack);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::uint32_t pixel = icon.at(x, y);
            const std::uint32_t alpha = TranslucentPicture::AlphaOf(pixel);
            const auto channel = [&](int shift) { return (((pixel >> shift) & 0xFF) * alpha + 127) / 255 << shift; };
            onBlack.set(x, y, channel(16) | channel(8) | channel(0));
        }
    return onBlack;
}

} // namespace gyr
