// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A 32-bit picture in memory and the surface that draws on it.

#include "surface/SurfaceState.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace gyr {

// Pixels stored as 0xFFRRGGBB, rows top to bottom.
class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, Colour fill = kWhite);
    // A layer to draw on and lay over a picture later: every pixel starts
    // unpainted (raw 0, which no painted pixel has).
    static PixelBuffer Layer(int width, int height);

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    std::uint32_t* data() noexcept { return pixels_.data(); }
    const std::uint32_t* data() const noexcept { return pixels_.data(); }
    // The colour of a pixel inside the picture.
    Colour at(int x, int y) const { return pixels_[index(x, y)] & 0xFFFFFFu; }
    void set(int x, int y, Colour c) { pixels_[index(x, y)] = 0xFF000000u | c; }
    bool contains(int x, int y) const noexcept { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    void fill(Colour c);
    // Copies every pixel that a layer of the same size painted.
    void overlay(const PixelBuffer& layer);

private:
    struct Raw {};
    PixelBuffer(int width, int height, std::uint32_t raw, Raw);
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// Axis-aligned rectangle, right and bottom edges excluded.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool contains(int x, int y) const noexcept { return x >= left && x < right && y >= top && y < bottom; }
};

// Draws text onto a pixel buffer; supplied by the layer that has fonts.
class TextRenderer {
public:
    virtual ~TextRenderer() = default;
    virtual void drawText(PixelBuffer& buffer, const std::vector<PixelRect>& excluded, int x, int y,
                          const FontSpec& font, Colour brush, std::string_view text) = 0;
};

// The surface of a pixel buffer. Areas listed as excluded (the window's
// visible panels) are never painted.
class PixelSurface final : public SurfaceState {
public:
    explicit PixelSurface(PixelBuffer& buffer, std::shared_ptr<TextRenderer> text = nullptr);

    void setExcluded(std::vector<PixelRect> rects) { excluded_ = std::move(rects); }
    const std::vector<PixelRect>& excluded() const noexcept { return excluded_; }

    void rectangle(int x1, int y1, int x2, int y2) override;
    void lineTo(int x, int y) override;
    void drawPath(std::span<const PathPoint> points) override;

    void textOut(int x, int y, std::string_view text) override;
    PixelSurface* pixelSurface() noexcept override { return this; }

    PixelBuffer& buffer() noexcept { return buffer_; }

private:
    void fillRect(int x1, int y1, int x2, int y2, Colour c);

    PixelBuffer& buffer_;
    std::shared_ptr<TextRenderer> text_;
    std::vector<PixelRect> excluded_;
};

} // namespace gyr
