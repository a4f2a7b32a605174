// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/WidePen.h"

#include "surface/OpenSpans.h"
#include "surface/PathPainter.h"

#include <algorithm>
#include <cstdlib>

namespace gyr {

WidePen::WidePen(PixelBuffer& buffer, int penWidth, const std::vector<PixelRect>& excluded, int firstRow,
                 int endRow)
    : buffer_(buffer), excluded_(excluded), pen_(penWidth), firstRow_(std::max(firstRow, 0)),
      endRow_(std::min(endRow, buffer.height()))
{
}

void WidePen::segment(int x0, int y0, int x1, int y1, Colour colour)
{
    if (firstRow_ >= endRow_)
        return;
    // The top byte is set to 0xFF in each pixel value written directly to the buffer.
    const std::uint32_t value = 0xFF000000u | colour;
    const PixelBox box = ReachingPixels(buffer_.width(), pen_, firstRow_, endRow_);
    const auto span = [&](int y, int left, int right) { this->span(y, left, right, value); };
    // Steps are computed in 64 bits, as a difference of two ints can exceed the int range. For
    // example, x0 = -2e9 and x1 = 2e9 give 4e9.
    const std::int64_t steps = std::max(std::llabs(std::int64_t{x1} - x0), std::llabs(std::int64_t{y1} - y0));
    // Up to a pen's width, the sides the steps uncover are fewer pixels
    // than the rows a long segment's spans go through. Painted by rows, a
    // long segment leaves no trail to follow.
    if (steps > pen_.width()) {
        // Spans do not end in a square, so the next segment must paint its first square whole.
        trail_ = false;
        if (!SpansOfSegment(pen_, x0, y0, x1, y1, firstRow_, endRow_, span)) {
            // When SpansOfSegment does not paint the segment, its walk is gathered into rows and
            // painted as spans from them.
            WalkRowsOf(x0, y0, x1, y1, box, walkRows_);
            if (!walkRows_.empty())
                SpansOfWalk(pen_, walkRows_, x1 > x0, firstRow_, endRow_, span);
        }
        return;
    }
    // The square before the first step is the trail's when it has this
    // colour.
    bool whole = !(trail_ && trailValue_ == value);
    bool walked = false;
    int px = trailX_;
    int py = trailY_;
    WalkSegment(x0, y0, x1, y1, box, [&](std::int64_t wx, std::int64_t wy) {
        const int x = static_cast<int>(wx);
        const int y = static_cast<int>(wy);
        SquareAfter(pen_, whole, px, py, x, y, span, [&](int cx, int top, int bottom) { column(cx, top, bottom, value); });
        whole = false;
        walked = true;
        px = x;
        py = y;
    });
    // A segment whose walk reaches no pixel in the box leaves the trail as it was.
    if (walked) {
        trail_ = true;
        trailX_ = px;
        trailY_ = py;
        trailValue_ = value;
    }
}

void WidePen::span(int y, int left, int right, std::uint32_t value)
{
    if (y < firstRow_ || y >= endRow_)
        return;
    left = std::max(left, 0);
    right = std::min(right, buffer_.width());
    if (left >= right)
        return;
    // The offset is computed in size_t, since y times width can exceed int for large pictures.
    std::uint32_t* const row = buffer_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(buffer_.width());
    ForEachOpenSpan(excluded_, y, left, right, [row, value](int from, int to) { std::fill(row + from, row + to, value); });
}

void WidePen::column(int x, int top, int bottom, std::uint32_t value)
{
    if (x < 0 || x >= buffer_.width())
        return;
    top = std::max(top, firstRow_);
    bottom = std::min(bottom, endRow_);
    if (top >= bottom)
        return;
    if (!excluded_.empty()) {
        for (int y = top; y < bottom; ++y)
            PaintPixel(buffer_, excluded_, x, y, value & 0xFFFFFFu);
        return;
    }
    const auto stride = static_cast<std::size_t>(buffer_.width());
    std::uint32_t* p = buffer_.data() + static_cast<std::size_t>(top) * stride + static_cast<std::size_t>(x);
    for (int y = top; y < bottom; ++y, p += stride)
        *p = value;
}

} // namespace gyr
