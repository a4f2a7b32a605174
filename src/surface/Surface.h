// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a figure is drawn on: a pen, a brush, a font and a current position,
// with rectangle, move to, line to and text out. Coordinates are integer
// pixels, origin at the top left, y growing downwards.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace gyr {

class PixelSurface;

// 24-bit colour packed as 0xRRGGBB.
using Colour = std::uint32_t;

constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;

// One point of a path: the end of a segment and the pen colour it is drawn in.
struct PathPoint {
    std::int32_t x = 0, y = 0;
    Colour colour = kBlack;
    bool operator==(const PathPoint&) const = default;
};

// A font as the surfaces take it. A positive height is the height of the
// character cell in pixels (ascent plus descent, internal leading included);
// a negative height is the em height, the cell without internal leading;
// 0 leaves the size to the surface's default.
struct FontSpec {
    std::string face;
    int charset = 1;
    int height = 0;
    Colour colour = kBlack;
    bool operator==(const FontSpec&) const = default;
};

class Surface {
public:
    virtual ~Surface() = default;

    virtual void setPenColour(Colour c) = 0;
    virtual Colour penColour() const = 0;
    virtual void setPenWidth(int width) = 0;
    virtual int penWidth() const = 0;
    virtual void setBrushColour(Colour c) = 0;
    virtual Colour brushColour() const = 0;

    // Outline with the pen, inside filled with the brush; the right and
    // bottom edges (x2, y2) lie outside the rectangle.
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void moveTo(int x, int y) = 0;
    // A segment from the current position to (x, y) with the pen; the start
    // pixel is painted, the end pixel is not.
    virtual void lineTo(int x, int y) = 0;
    // A run of segments: for each point in turn, the pen colour set to its
    // colour, then a line to it. Surfaces that can draw a long path faster
    // than one call per segment override this.
    virtual void drawPath(std::span<const PathPoint> points)
    {
        for (const PathPoint& p : points) {
            if (penColour() != p.colour)
                setPenColour(p.colour);
            lineTo(p.x, p.y);
        }
    }

    virtual void setFont(const FontSpec& font) = 0;
    virtual const FontSpec& font() const = 0;
    // Text with (x, y) as the top-left corner of the first character cell,
    // the cells filled with the brush colour first.
    virtual void textOut(int x, int y, std::string_view text) = 0;

    // The pixel surface behind this surface when its pixels may be painted
    // directly (large figures are drawn in parallel layers), or none.
    virtual PixelSurface* pixelSurface() noexcept { return nullptr; }
};

} // namespace gyr
