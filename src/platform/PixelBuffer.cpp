/*
 * Holds a block of opaque 32-bit pixels and draws on it through PixelSurface, which keeps a pen, a
 * brush, a font, a current position and a list of excluded rectangles. Every drawing call except
 * text ends in plot, which clips to the buffer and skips excluded pixels, so lines, rectangles and
 * wide pens all keep the same limits. Text goes to the text renderer, if one was given, together
 * with the excluded rectangles.
 */
#include "platform/PixelBuffer.h"

#include "platform/RectangleRule.h"

#include <algorithm>
#include <cstdlib>

namespace gyr {

// Negative sizes become zero, giving an empty buffer; every pixel starts as the fill colour with
// its alpha byte set to opaque.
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
    // Width 3 covers offsets -1..1 and width 4 covers -2..1.
    const int lo = -(penWidth_ / 2);
    const int hi = lo + penWidth_;
    for (int dy = lo; dy < hi; ++dy)
        for (int dx = lo; dx < hi; ++dx)
            plot(x + dx, y + dy, pen_);
}

void PixelSurface::fillRect(int x1, int y1, int x2, int y2, Colour c)
{
    // x2 and y2 are one past the last column and row, so an empty or inverted rectangle paints
    // nothing.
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
    // The outline is filled with the pen first and the inside then overpainted with the brush;
    // when RectangleAreasOf gives nothing, nothing is drawn.
    const auto areas = RectangleAreasOf(x1, y1, x2, y2, penWidth_);
    if (!areas)
        return;
    const PixelRect& o = areas->outline;
    const PixelRect& i = areas->inside;
    fillRect(o.left, o.top, o.right, o.bottom, pen_);
    fillRect(i.left, i.top, i.right, i.bottom, brush_);
}

// Bresenham from the current position to (x, y): every pixel of the segment
// but the last, so a zero-length segment paints nothing.
void PixelSurface::lineTo(int x, int y)
{
    // Differences are taken in long long so that far-off endpoints cannot overflow int.
    const long long dx = std::llabs(static_cast<long long>(x) - x_);
    const long long dy = std::llabs(static_cast<long long>(y) - y_);
    const int sx = x_ < x ? 1 : -1;
    const int sy = y_ < y ? 1 : -1;
    long long px = x_;
    long long py = y_;
    const long long steps = std::max(dx, dy);
    long long err = (dx > dy ? dx : -dy) / 2;
    // From (0,0) to (3,1): steps = 3 and err starts at 1, painting (0,0), (1,0) and (2,1) but not
    // (3,1).
    for (long long i = 0; i < steps; ++i) {
        // Pixels more than a pen width off the buffer are skipped, since no part of their square
        // could land on it.
        if (px >= -penWidth_ && py >= -penWidth_ && px < buffer_.width() + penWidth_ &&
            py < buffer_.height() + penWidth_)
            stamp(static_cast<int>(px), static_cast<int>(py));
        const long long e = err;
        if (e > -dx) {
            err -= dy;
            px += sx;
        }
        if (e < dy) {
            err += dx;
            py += sy;
        }
    }
    // The position moves to the end point even when nothing was painted.
    x_ = x;
    y_ = y;
}

void PixelSurface::textOut(int x, int y, std::string_view text)
{
    // Without a text renderer, text is not drawn.
    if (text_)
        text_->drawText(buffer_, excluded_, x, y, font_, brush_, text);
}

} // namespace gyr
