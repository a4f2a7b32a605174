// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/BackwardPainter.h"

#include "surface/PathPainter.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace gyr {
namespace {

// What the painting of one segment reads of the painter, copied, so that
// the compiler keeps it in registers while the bits are written.
struct PaintedBits {
    std::uint64_t* painted;
    std::size_t words;  // a row
    int firstRow, endRow, width;
};


// Marks the pixels left <= x < right of row y painted and hands those that
// were not to paint(y, base, bits), a word of bits at a time. Most spans of
// a curve that passes over its own pixels again and again are painted
// already: a test of a word or two.
template <class Paint>
inline void SpanUnder(const PaintedBits& bits, int y, int left, int right, Paint&& paint)
{
    if (y < bits.firstRow || y >= bits.endRow)
        return;
    left = std::max(left, 0);
    right = std::min(right, bits.width);
    if (left >= right)
        return;
    std::uint64_t* const row = bits.painted + static_cast<std::size_t>(y - bits.firstRow) * bits.words;
    const int lastWord = (right - 1) >> 6;
    const std::uint64_t lastMask = ~std::uint64_t{0} >> (63 - ((right - 1) & 63));
    std::uint64_t mask = ~std::uint64_t{0} << (left & 63);
    for (int w = left >> 6;; ++w, mask = ~std::uint64_t{0}) {
        if (w == lastWord)
            mask &= lastMask;
        const std::uint64_t fresh = mask & ~row[w];
        if (fresh != 0) {
            row[w] |= fresh;
            paint(y, w << 6, fresh);
        }
        if (w == lastWord)
            return;
    }
}

} // namespace

BackwardPainter::BackwardPainter(PixelBuffer& buffer, int penWidth, const std::vector<PixelRect>& excluded,
                                 int firstRow, int endRow)
    : buffer_(buffer), excluded_(excluded), pen_(penWidth), firstRow_(std::max(firstRow, 0)),
      endRow_(std::min(endRow, buffer.height())), words_((static_cast<std::size_t>(buffer.width()) + 63) / 64),
      painted_(words_ * static_cast<std::size_t>(std::max(endRow_ - firstRow_, 0)))
{
}

void BackwardPainter::segment(int x0, int y0, int x1, int y1, Colour colour)
{
    if (firstRow_ >= endRow_ || (x0 == x1 && y0 == y1))
        return;
    const PixelBox box = ReachingPixels(buffer_.width(), pen_, firstRow_, endRow_);
    paintSegment(x0, y0, x1, y1, 0xFF000000u | colour, box);
    // The segment's first pixel: its square is painted now (beyond the box
    // it reaches no row; such a trail would only be far from the next).
    trail_ = box.contains(x0, y0);
    trailX_ = x0;
    trailY_ = y0;
}

void BackwardPainter::paintSegment(int x0, int y0, int x1, int y1, std::uint32_t value, const PixelBox& box)
{
    const PaintedBits bits{painted_.data(), words_, firstRow_, endRow_, buffer_.width()};
    const auto paint = [this, value](int y, int base, std::uint64_t fresh) { this->paint(y, base, fresh, value); };
    const auto span = [&](int y, int left, int right) { SpanUnder(bits, y, left, right, paint); };
    // A segment of one step walks its first pixel alone: its square adds a
    // side to the trail's when that is a neighbour. Longer ones go by rows.
    if (std::max(std::llabs(std::int64_t{x1} - x0), std::llabs(std::int64_t{y1} - y0)) == 1) {
        const auto column = [&](int x, int from, int to) {
            from = std::max(from, firstRow_);
            to = std::min(to, endRow_);
            if (x < 0 || x >= bits.width || from >= to)
                return;
            const std::uint64_t bit = std::uint64_t{1} << (x & 63);
            std::uint64_t* word = bits.painted + static_cast<std::size_t>(from - firstRow_) * bits.words + (x >> 6);
            for (int y = from; y < to; ++y, word += bits.words) {
                if ((*word & bit) == 0) {
                    *word |= bit;
                    paint(y, x & ~63, bit);
                }
            }
        };
        if (box.contains(x0, y0))
            SquareAfter(pen_, !trail_, trailX_, trailY_, x0, y0, span, column);
    } else if (!SpansOfSegment(pen_, x0, y0, x1, y1, firstRow_, endRow_, span)) {
        WalkRowsOf(x0, y0, x1, y1, box, walkRows_);
        if (!walkRows_.empty())
            SpansOfWalk(pen_, walkRows_, x1 > x0, firstRow_, endRow_, span);
    }
}

void BackwardPainter::paint(int y, int base, std::uint64_t bits, std::uint32_t value)
{
    if (!excluded_.empty()) {
        for (; bits != 0; bits &= bits - 1)
            PaintPixel(buffer_, excluded_, base + std::countr_zero(bits), y, value & 0xFFFFFFu);
        return;
    }
    std::uint32_t* const pixels =
        buffer_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(buffer_.width()) + base;
    const int from = std::countr_zero(bits);
    const std::uint64_t run = bits >> from;
    if ((run & (run + 1)) == 0) {
        // One run of bits: a fill.
        std::fill_n(pixels + from, std::countr_one(run), value);
        return;
    }
    for (; bits != 0; bits &= bits - 1)
        pixels[std::countr_zero(bits)] = value;
}

} // namespace gyr
