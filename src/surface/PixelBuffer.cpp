// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/PixelBuffer.h"

#include "surface/OpenSpans.h"
#include "surface/PathPainter.h"
#include "surface/RectangleRule.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace gyr {

// Widths and heights below zero become zero, and every pixel gets the raw value exactly as given,
// with no alpha byte added.
PixelBuffer::PixelBuffer(int width, int height, std::uint32_t raw, Raw)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), raw)
{
}

// The alpha byte 0xFF is set on the fill colour, so a pixel filled this way is never raw 0, the
// value Layer uses for unpainted.
PixelBuffer::PixelBuffer(int width, int height, Colour fill) : PixelBuffer(width, height, 0xFF000000u | fill, Raw{}) {}

// Every pixel starts at raw 0, so overlay copies only what is later painted on it.
PixelBuffer PixelBuffer::Layer(int width, int height) { return PixelBuffer(width, height, 0u, Raw{}); }

void PixelBuffer::fill(Colour c)
{
    std::fill(pixels_.begin(), pixels_.end(), 0xFF000000u | c);
}

void PixelBuffer::overlay(const PixelBuffer& layer)
{
    // When the sizes differ, only the first n pixels by index are used, so rows of different
    // widths do not line up.
    const std::size_t n = std::min(pixels_.size(), layer.pixels_.size());
    std::uint32_t* __restrict to = pixels_.data();
    const std::uint32_t* __restrict from = layer.pixels_.data();
    for (std::size_t k = 0; k < n; ++k)
        to[k] = from[k] != 0 ? from[k] : to[k];
}

PixelSurface::PixelSurface(PixelBuffer& buffer, std::shared_ptr<TextRenderer> text)
    : buffer_(buffer), text_(std::move(text))
{
}

void PixelSurface::fillRect(int x1, int y1, int x2, int y2, Colour c)
{
    const int left = std::max(x1, 0);
    const int top = std::max(y1, 0);
    const int right = std::min(x2, buffer_.width());
    const int bottom = std::min(y2, buffer_.height());
    // An empty width returns here; an empty height just runs the row loop zero times.
    if (left >= right)
        return;
    const std::uint32_t value = 0xFF000000u | c;
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* const row = buffer_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(buffer_.width());
        // Only the pieces of the row that ForEachOpenSpan passes back are filled, which keeps the
        // excluded areas unpainted.
        ForEachOpenSpan(excluded_, y, left, right, [row, value](int from, int to) { std::fill(row + from, row + to, value); });
    }
}

void PixelSurface::rectangle(int x1, int y1, int x2, int y2)
{
    const auto areas = RectangleAreasOf(x1, y1, x2, y2, penWidth_);
    if (!areas)
        return;
    const PixelRect& o = areas->outline;
    const PixelRect& i = areas->inside;
    // The outline is filled first with the pen, then the inside with the brush, so the inside
    // covers any overlap.
    fillRect(o.left, o.top, o.right, o.bottom, pen_);
    fillRect(i.left, i.top, i.right, i.bottom, brush_);
}

void PixelSurface::lineTo(int x, int y)
{
    PathPainter::Walk(buffer_, penWidth_, excluded_, x_, y_, x, y, pen_);
    // The end point becomes the current point, so the next lineTo starts here.
    x_ = x;
    y_ = y;
}

void PixelSurface::drawPath(std::span<const PathPoint> points)
{
    // In runs, so that the painter moves through the picture by its table
    // and skips at once the segments that pass the picture by.
    PathPainter painter(buffer_, penWidth_, excluded_);
    std::array<std::int32_t, PathPainter::kRun> xs, ys;
    int x = x_;
    int y = y_;
    for (std::size_t from = 0; from < points.size(); from += PathPainter::kRun) {
        const std::span<const PathPoint> run =
            points.subspan(from, std::min<std::size_t>(PathPainter::kRun, points.size() - from));
        for (std::size_t k = 0; k < run.size(); ++k) {
            xs[k] = run[k].x;
            ys[k] = run[k].y;
        }
        // Each call takes up to kRun points copied into xs and ys, and the colour of point k of
        // this run.
        painter.trace(x, y, xs.data(), ys.data(), static_cast<int>(run.size()),
                      [&run](int k) { return run[static_cast<std::size_t>(k)].colour; });
    }
    if (!points.empty())
        pen_ = points.back().colour;
    x_ = x;
    y_ = y;
}

void PixelSurface::textOut(int x, int y, std::string_view text)
{
    // Without a renderer, text is silently skipped; with one, it is drawn in the brush colour
    // around the excluded areas.
    if (text_)
        text_->drawText(buffer_, excluded_, x, y, font_, brush_, text);
}

} // namespace gyr
