// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A surface that passes every call on to another, for surfaces that change
// or watch a few of them: they override those alone. It offers no pixel
// surface of its own, so the tracer draws through it; one that may let the
// tracer paint the other's pixels directly says so by overriding
// pixelSurface().

#include "surface/Surface.h"

namespace gyr {

class ForwardingSurface : public Surface {
public:
    explicit ForwardingSurface(Surface& target) : target_(target) {}

    void setPenColour(Colour c) override { target_.setPenColour(c); }
    Colour penColour() const override { return target_.penColour(); }
    void setPenWidth(int width) override { target_.setPenWidth(width); }
    int penWidth() const override { return target_.penWidth(); }
    void setBrushColour(Colour c) override { target_.setBrushColour(c); }
    Colour brushColour() const override { return target_.brushColour(); }
    void rectangle(int x1, int y1, int x2, int y2) override { target_.rectangle(x1, y1, x2, y2); }
    void moveTo(int x, int y) override { target_.moveTo(x, y); }
    void lineTo(int x, int y) override { target_.lineTo(x, y); }
    void drawPath(std::span<const PathPoint> points) override { target_.drawPath(points); }
    void setFont(const FontSpec& font) override { target_.setFont(font); }
    const FontSpec& font() const override { return target_.font(); }
    void textOut(int x, int y, std::string_view text) override { target_.textOut(x, y, text); }

protected:
    Surface& target() noexcept { return target_; }

private:
    Surface& target_;
};

} // namespace gyr
