// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing state every concrete surface keeps: pen, brush, font and the
// current position. Surfaces derive from it and add only how they paint.

#include "surface/Surface.h"

namespace gyr {

class SurfaceState : public Surface {
public:
    void setPenColour(Colour c) override { pen_ = c; }
    Colour penColour() const override { return pen_; }
    void setPenWidth(int width) override { penWidth_ = width; }
    int penWidth() const override { return penWidth_; }
    void setBrushColour(Colour c) override { brush_ = c; }
    Colour brushColour() const override { return brush_; }
    void setFont(const FontSpec& font) override { font_ = font; }
    const FontSpec& font() const override { return font_; }
    void moveTo(int x, int y) override
    {
        x_ = x;
        y_ = y;
    }

    int currentX() const noexcept { return x_; }
    int currentY() const noexcept { return y_; }

protected:
    Colour pen_ = kBlack;
    int penWidth_ = 1;
    Colour brush_ = kWhite;
    FontSpec font_;
    int x_ = 0;
    int y_ = 0;
};

} // namespace gyr
