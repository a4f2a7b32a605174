// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The icon of the desktop's menus: a transparent ground, smooth edges, the
// many-coloured figure, and an outline that stands out on light and dark
// panels alike; and the window's icon, the same picture on black.

#include "render/ProgramPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace gyr {
namespace {

// Every icon test loops over all eight sizes, and SCOPED_TRACE tags any failure with the size that
// caused it.
constexpr int kThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Pulls out one 8-bit channel: shift 16 is red, 8 is green and 0 is blue, matching the weights
// Luminance gives them.
int Channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// The icon's pixel laid over a panel of one colour.
Colour Over(std::uint32_t pixel, Colour panel)
{
    const int alpha = static_cast<int>(TranslucentPicture::AlphaOf(pixel));
    // Starts from zero, so the bits above the 24 colour bits stay clear and the result can be
    // compared directly with kBlack.
    Colour out = 0;
    for (const int shift : {16, 8, 0}) {
        // A straight alpha blend, rounded to the nearest value by adding 127 before dividing by
        // 255; for example a channel of 200 over 0 at alpha 128 gives (25600 + 127) / 255 = 100.
        const int mixed = (Channel(pixel, shift) * alpha + Channel(panel, shift) * (255 - alpha) + 127) / 255;
        out |= static_cast<Colour>(mixed) << shift;
    }
    return out;
}

// The common 299/587/114 per-thousand luma weights in integer arithmetic, giving 0 for black and
// 255 for white.
int Luminance(Colour c) { return (Channel(c, 16) * 299 + Channel(c, 8) * 587 + Channel(c, 0) * 114) / 1000; }

TEST(DesktopIcon, StandsOnATransparentGroundWithSmoothEdges)
{
    for (const int size : kThemeSizes) {
        SCOPED_TRACE(size);
        const TranslucentPicture icon = DrawDesktopIcon(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        ASSERT_EQ(icon.pixels.size(), static_cast<std::size_t>(size) * size);
        // The four corners lie outside a round plate, so each must be fully clear.
        for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_EQ(TranslucentPicture::AlphaOf(icon.at(x, y)), 0u) << x << ',' << y;
        // The middle pixel lies inside the plate, so it must be fully opaque.
        EXPECT_EQ(TranslucentPicture::AlphaOf(icon.at(size / 2, size / 2)), 255u);

        int clear = 0, partial = 0;
        for (const std::uint32_t pixel : icon.pixels) {
            const std::uint32_t alpha = TranslucentPicture::AlphaOf(pixel);
            clear += alpha == 0 ? 1 : 0;
            partial += alpha > 0 && alpha < 255 ? 1 : 0;
        }
        // A round plate leaves about a fifth of the square clear, and its
        // edge is drawn in partly covered pixels all the way round.
        EXPECT_GT(clear, size * size / 8);
        // For size 16, the icon needs more than 32 of its 256 pixels clear and more than 32 partly
        // covered.
        EXPECT_GT(partial, size * 2);
    }
}

TEST(DesktopIcon, ShowsTheManyColouredFigure)
{
    for (const int size : kThemeSizes) {
        SCOPED_TRACE(size);
        const TranslucentPicture icon = DrawDesktopIcon(size);
        int opaque = 0, colourful = 0;
        for (const std::uint32_t pixel : icon.pixels) {
            if (TranslucentPicture::AlphaOf(pixel) < 255)
                continue;
            ++opaque;
            const int high = std::max({Channel(pixel, 16), Channel(pixel, 8), Channel(pixel, 0)});
            const int low = std::min({Channel(pixel, 16), Channel(pixel, 8), Channel(pixel, 0)});
            // A pixel counts as colourful when its brightest and dimmest channels differ by more
            // than 100, so grey, black and white pixels do not count.
            colourful += high - low > 100 ? 1 : 0;
        }
        // More than a sixth of the fully opaque pixels must be strongly coloured.
        EXPECT_GT(colourful, opaque / 6) << "of " << opaque << " opaque pixels";
    }
}

// Walking in from the edge along rays, the first mostly covered pixel
// differs clearly from the panel behind, whatever the panel.
TEST(DesktopIcon, OutlineStandsOutOnLightAndDarkPanels)
{
    // Two light panels and two dark ones, so one outline colour alone cannot pass.
    const Colour panels[] = {0xFFFFFF, 0xF6F5F4, 0x242424, 0x000000};
    constexpr int kRays = 36;
    for (const int size : kThemeSizes) {
        const TranslucentPicture icon = DrawDesktopIcon(size);
        for (const Colour panel : panels) {
            SCOPED_TRACE(testing::Message() << size << " px on #" << std::hex << panel);
            for (int ray = 0; ray < kRays; ++ray) {
                const double angle = 2 * std::numbers::pi * ray / kRays;
                const double half = size / 2.0;
                // Each ray walks inward from radius size/2 in quarter-pixel steps; the coordinates
                // are truncated, so at angle 0 the first x equals size and is skipped by the
                // bounds check.
                for (double r = half; r > 0; r -= 0.25) {
                    const int x = static_cast<int>(half + r * std::cos(angle));
                    const int y = static_cast<int>(half + r * std::sin(angle));
                    if (x < 0 || y < 0 || x >= size || y >= size)
                        continue;
                    const std::uint32_t pixel = icon.at(x, y);
                    // Pixels with alpha below 192 count as antialiased edge; the first pixel at or
                    // above 192 stands for the outline.
                    if (TranslucentPicture::AlphaOf(pixel) < 192)
                        continue;
                    // The blended outline must differ from the bare panel by at least 60 on the
                    // 0–255 luminance scale.
                    EXPECT_GE(std::abs(Luminance(Over(pixel, panel)) - Luminance(panel)), 60)
                        << "ray " << ray << " at " << x << ',' << y;
                    // Only the first mostly covered pixel on each ray is checked; a ray that meets
                    // none checks nothing.
                    break;
                }
            }
        }
    }
}

TEST(WindowIcon, IsTheDesktopIconOnBlack)
{
    const PixelBuffer window = DrawIcon();
    ASSERT_EQ(window.width(), 48);
    ASSERT_EQ(window.height(), 48);
    const TranslucentPicture desktop = DrawDesktopIcon(48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            ASSERT_EQ(window.at(x, y), Over(desktop.at(x, y), kBlack)) << x << ',' << y;
    EXPECT_EQ(window.at(0, 0), kBlack);
}

TEST(PlateOutline, HasTeethBetweenTheRootAndTheTips)
{
    const IconLayout layout = IconLayoutOf(256);
    // The tooth roots must lie inside the tips, and the whole plate must fit within the 256-pixel
    // square.
    EXPECT_LT(layout.rootRadius, layout.outerRadius);
    EXPECT_LE(layout.centre + layout.outerRadius, 256.0);
    double lowest = layout.outerRadius, highest = 0;
    int crossings = 0;
    // The threshold sits halfway between root and tip radius, and every tooth crosses it once
    // going up and once coming down; the loop runs from step 1 to 3600, so the last sample at 2π
    // closes the turn against angle 0.
    bool wasHigh = PlateRadiusAt(layout, 0) > (layout.rootRadius + layout.outerRadius) / 2;
    constexpr int kSteps = 3600;
    for (int i = 1; i <= kSteps; ++i) {
        const double r = PlateRadiusAt(layout, 2 * std::numbers::pi * i / kSteps);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
        const bool high = r > (layout.rootRadius + layout.outerRadius) / 2;
        crossings += high != wasHigh ? 1 : 0;
        wasHigh = high;
    }
    // The sampled extremes must hit the root and tip radii exactly, so some of the 3600 angles
    // must fall on both the flat roots and the flat tips.
    EXPECT_DOUBLE_EQ(lowest, layout.rootRadius);
    EXPECT_DOUBLE_EQ(highest, layout.outerRadius);
    EXPECT_EQ(crossings, 2 * kIconTeeth);
}

} // namespace
} // namespace gyr
