#include "platform/PixelBuffer.h"

#include "platform/LineWalk.h"

#include <algorithm>
#include <cstdlib>

namespace gyr {

PixelBuffer::PixelBuffer(int width, int height, Colour fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0xFF000000u | fill)
{
}

void PixelBuffer::fill(Colour c)
{
    std::fill(pixels_.begin(), pixels_.end(), 0xFF000000u | c);
}

PixelSurface::PixelSurface(PixelBuffer& buffer, std::shared_ptr<TextRenderer> text)
    : buffer_(buffer), text_(std::move(text))
{
}

void PixelSurface::plot(int x, int y, Colour c)
{
    if (!buffer_.contains(x, y))
        return;
    for (const PixelRect& r : excluded_)
        if (r.contains(x, y))
            return;
    buffer_.set(x, y, c);
}

// A pen wider than one pixel paints a square of its width around each pixel.
void PixelSurface::stamp(int x, int y)
{
    if (penWidth_ <= 1) {
        plot(x, y, pen_);
        return;
    }
    const int lo = -(penWidth_ / 2);
    const int hi = lo + penWidth_;
    for (int dy = lo; dy < hi; ++dy)
        for (int dx = lo; dx < hi; ++dx)
            plot(x + dx, y + dy, pen_);
}

void PixelSurface::fillRect(int x1, int y1, int x2, int y2, Colour c)
{
    const int left = std::max(x1, 0);
    const int top = std::max(y1, 0);
    const int right = std::min(x2, buffer_.width());
    const int bottom = std::min(y2, buffer_.height());
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            plot(x, y, c);
}

void PixelSurface::rectangle(int x1, int y1, int x2, int y2)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    if (x1 == x2 || y1 == y2)
        return;
    const int w = std::max(penWidth_, 1);
    fillRect(x1, y1, x2, y2, pen_);
    fillRect(x1 + w, y1 + w, x2 - w, y2 - w, brush_);
}

// Bresenham from (x0, y0) to (x1, y1): every pixel of the segment but the
// last, so a zero-length segment paints nothing. Only the steps whose pixel
// can touch the picture are walked.
void PixelSurface::segment(int x0, int y0, int x1, int y1)
{
    const std::int64_t w = penWidth_;
    PixelBox box{-w, -w, buffer_.width() + w, buffer_.height() + w};
    if (penWidth_ > 1) {
        WalkSegment(x0, y0, x1, y1, box, [this](std::int64_t x, std::int64_t y) {
            stamp(static_cast<int>(x), static_cast<int>(y));
        });
        return;
    }
    // A one-pixel pen paints only pixels of the picture itself.
    box.left = std::max<std::int64_t>(box.left, 0);
    box.top = std::max<std::int64_t>(box.top, 0);
    box.right = std::min<std::int64_t>(box.right, buffer_.width());
    box.bottom = std::min<std::int64_t>(box.bottom, buffer_.height());
    if (!excluded_.empty()) {
        WalkSegment(x0, y0, x1, y1, box, [this](std::int64_t x, std::int64_t y) {
            plot(static_cast<int>(x), static_cast<int>(y), pen_);
        });
        return;
    }
    std::uint32_t* const pixels = buffer_.data();
    const std::int64_t stride = buffer_.width();
    const std::uint32_t value = 0xFF000000u | pen_;
    WalkSegment(x0, y0, x1, y1, box,
                [pixels, stride, value](std::int64_t x, std::int64_t y) { pixels[y * stride + x] = value; });
}

void PixelSurface::lineTo(int x, int y)
{
    segment(x_, y_, x, y);
    x_ = x;
    y_ = y;
}

void PixelSurface::drawPath(std::span<const PathPoint> points)
{
    for (const PathPoint& p : points) {
        pen_ = p.colour;
        segment(x_, y_, p.x, p.y);
        x_ = p.x;
        y_ = p.y;
    }
}

void PixelSurface::textOut(int x, int y, std::string_view text)
{
    if (text_)
        text_->drawText(buffer_, excluded_, x, y, font_, brush_, text);
}

} // namespace gyr
