// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paints segments on a pixel buffer under the line rule (LineWalk.h), with
// a pen of a given width and areas that are never painted. The usual case -
// a one-pixel pen, both ends in the picture, clear of the excluded areas, a
// few pixels long - takes a handful of stores from a table; segments that
// pass the picture by are skipped after a quick test; everything else walks.

#include "surface/PixelBuffer.h"
#include "surface/SegmentReach.h"
#include "surface/WidePen.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace gyr {

// Paints one pixel unless it lies outside the picture or in an excluded area.
inline void PaintPixel(PixelBuffer& buffer, const std::vector<PixelRect>& excluded, int x, int y, Colour c)
{
    if (!buffer.contains(x, y))
        return;
    for (const PixelRect& r : excluded)
        if (r.contains(x, y))
            return;
    buffer.set(x, y, c);
}

class PathPainter {
public:
    // Segments up to this many steps along either axis come from the table.
    static constexpr int kShort = 3;

    PathPainter(PixelBuffer& buffer, int penWidth, const std::vector<PixelRect>& excluded)
        : PathPainter(buffer, penWidth, excluded, 0, buffer.height())
    {
    }
    // A painter of the rows top <= y < bottom alone: it paints what the
    // whole painter paints there and nothing elsewhere.
    PathPainter(PixelBuffer& buffer, int penWidth, const std::vector<PixelRect>& excluded, int top, int bottom)
        : buffer_(buffer), penWidth_(penWidth), excluded_(excluded), pixels_(buffer.data()),
          width_(buffer.width()), height_(buffer.height()), top_(std::max(top, 0)),
          bottom_(std::min(bottom, buffer.height())),
          thinPen_(penWidth <= 1 && top_ == 0 && bottom_ == height_),
          reach_(PaintReachOfRows(width_, top_, bottom_, penWidth)), widePen_(buffer, penWidth, excluded, top_, bottom_)
    {
        const ShortSteps& steps = ShortSegmentSteps();
        for (int dy = -kShort; dy <= kShort; ++dy) {
            for (int dx = -kShort; dx <= kShort; ++dx) {
                const std::size_t e = entry(dx, dy);
                for (std::size_t k = 0; k < kShort; ++k)
                    shortSegments_[e].pixels[k] = offset(steps[e][k].x, steps[e][k].y);
                shortSegments_[e].end = offset(dx, dy);
            }
        }
    }

    void segment(int x0, int y0, int x1, int y1, Colour colour)
    {
        if (thinPen_ && inside(x0, y0) && inside(x1, y1) &&
            clearOfExcluded({std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1}))
            insideSegment(pixels_ + offset(x0, y0), x1 - x0, y1 - y0, 0xFF000000u | colour);
        else if (penWidth_ > 1)
            widePen_.segment(x0, y0, x1, y1, colour);
        else
            Walk(buffer_, penWidth_, excluded_, x0, y0, x1, y1, colour, top_, bottom_);
    }

    // The pen from (x, y) through the points (xs[k], ys[k]) of a run of
    // steps, up to kRun of them: a segment to each point that differs from
    // the one before it, in the colour colourOf(k) gives (asked only for
    // those k, in order). Returns the number of segments; (x, y) ends at
    // the last point. mayPaint, when given, holds 0 for each segment the
    // caller has already found to pass the picture by (as MayPaint does).
    static constexpr int kRun = 512;
    template <class ColourOf>
    int trace(int& x, int& y, const std::int32_t* xs, const std::int32_t* ys, int count, ColourOf&& colourOf,
              const std::int64_t* mayPaint = nullptr)
    {
        int drawn = 0;
        if (count <= 0)
            return drawn;
        alignas(64) std::array<std::uint8_t, kRun> moves;
        PixelRect bounds;
        const int movesInside = thinPen_ ? Moves(x, y, xs, ys, count, width_, height_, moves.data(), bounds) : -1;
        if (movesInside >= 0 && clearOfExcluded(bounds)) {
            // Every point in the picture: the pen moves by table entries.
            drawn = movesInside;
            std::uint32_t* p = pixels_ + offset(x, y);
            for (int group = 0; group < count; group += 8) {
                const int end = std::min(group + 8, count);
                // Skip eight steps at once where the pen stays.
                if (end - group == 8) {
                    std::uint64_t eight = 0;
                    std::memcpy(&eight, moves.data() + group, sizeof eight);
                    if (eight == kStillEight)
                        continue;
                }
                for (int k = group; k < end; ++k) {
                    const std::uint8_t move = moves[static_cast<std::size_t>(k)];
                    if (move == kStill)
                        continue;
                    const std::uint32_t value = 0xFF000000u | colourOf(k);
                    if (move != kLong) {
                        const ShortSegment& s = shortSegments_[move];
                        for (std::size_t n = 0; n < kShort; ++n)
                            p[s.pixels[n]] = value;
                        p += s.end;
                    } else {
                        const int dx = xs[k] - (k > 0 ? xs[k - 1] : x);
                        const int dy = ys[k] - (k > 0 ? ys[k - 1] : y);
                        insideSegment(p, dx, dy, value);
                        p += offset(dx, dy);
                    }
                }
            }
        } else {
            // Some point lies off the picture: the segments that pass it by
            // are found in one pass and not walked at all.
            alignas(64) std::array<std::int64_t, kRun> found;
            std::int64_t may = 0;
            if (mayPaint) {
                for (int k = 0; k < count; ++k)
                    may += mayPaint[k];
            } else {
                may = MayPaint(x, y, xs, ys, count, reach_, found.data());
                mayPaint = found.data();
            }
            if (may == 0) {
                drawn = CountMoves(x, y, xs, ys, count);
            } else {
                int px = x;
                int py = y;
                for (int k = 0; k < count; ++k) {
                    if (xs[k] == px && ys[k] == py)
                        continue;
                    if (mayPaint[k])
                        segment(px, py, xs[k], ys[k], colourOf(k));
                    px = xs[k];
                    py = ys[k];
                    ++drawn;
                }
            }
        }
        x = xs[count - 1];
        y = ys[count - 1];
        return drawn;
    }

    // Any segment, pixel by pixel, on the rows firstRow <= y < endRow.
    static void Walk(PixelBuffer& buffer, int penWidth, const std::vector<PixelRect>& excluded, int x0, int y0,
                     int x1, int y1, Colour colour, int firstRow = 0,
                     int endRow = std::numeric_limits<int>::max());

private:
    static constexpr int kSide = 2 * kShort + 1;
    struct Step {
        int x = 0, y = 0;
    };
    // The pixels of every short segment from (0, 0), taken from the walk
    // itself; unused places stay at the start, which the segment paints
    // anyway.
    using ShortSteps = std::array<std::array<Step, kShort>, kSide * kSide>;
    static const ShortSteps& ShortSegmentSteps();
    struct ShortSegment {
        std::array<std::int64_t, kShort> pixels;  // offsets of its pixels
        std::int64_t end;                          // offset of its end
    };

    // The move to each point of a run as the entry of its short segment,
    // kStill where the pen stays or kLong, and the number of moves that are
    // not kStill, when every point and the start lie in the picture; -1
    // (and no moves) otherwise. bounds receives the run's bounding box.
    static constexpr std::uint8_t kStill = kShort * kSide + kShort;
    static constexpr std::uint8_t kLong = 0xFF;
    static constexpr std::uint64_t kStillEight = 0x0101010101010101ull * kStill;
    static int Moves(int x, int y, const std::int32_t* xs, const std::int32_t* ys, int count, int width, int height,
                     std::uint8_t* moves, PixelRect& bounds);
    // Whether each segment of a run, from (x, y) through the points, may
    // paint a pixel of the picture: 0 only where it certainly passes by.
    // Returns how many may; when none does, mayPaint may be left unset.
    static int MayPaint(int x, int y, const std::int32_t* xs, const std::int32_t* ys, int count,
                        const ReachBox& reach, std::int64_t* mayPaint);
    // How many points of a run differ from the point before them.
    static int CountMoves(int x, int y, const std::int32_t* xs, const std::int32_t* ys, int count);
    // Whether no excluded area meets the box: then no pixel in it is
    // excluded.
    bool clearOfExcluded(const PixelRect& box) const
    {
        for (const PixelRect& r : excluded_)
            if (r.left < box.right && box.left < r.right && r.top < box.bottom && box.top < r.bottom)
                return false;
        return true;
    }

    static std::size_t entry(int dx, int dy) { return static_cast<std::size_t>((dy + kShort) * kSide + dx + kShort); }
    std::int64_t offset(int dx, int dy) const { return static_cast<std::int64_t>(dy) * width_ + dx; }
    bool inside(int x, int y) const
    {
        return static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
               static_cast<unsigned>(y) < static_cast<unsigned>(height_);
    }
    // A segment from the pixel at start, both ends in the picture.
    void insideSegment(std::uint32_t* start, int dx, int dy, std::uint32_t value) const
    {
        if (static_cast<unsigned>(dx + kShort) < kSide && static_cast<unsigned>(dy + kShort) < kSide) {
            if (dx == 0 && dy == 0)
                return;
            const ShortSegment& s = shortSegments_[entry(dx, dy)];
            for (std::size_t k = 0; k < kShort; ++k)
                start[s.pixels[k]] = value;
            return;
        }
        // The walk with its moves chosen without branches.
        const int ax = std::abs(dx);
        const int ay = std::abs(dy);
        const std::int64_t stepX = dx > 0 ? 1 : -1;
        const std::int64_t stepY = dy > 0 ? width_ : -static_cast<std::int64_t>(width_);
        const int steps = ax > ay ? ax : ay;
        int err = (ax > ay ? ax : -ay) / 2;
        std::uint32_t* p = start;
        for (int k = 0; k < steps; ++k) {
            *p = value;
            const int e = err;
            const bool moveX = e > -ax;
            const bool moveY = e < ay;
            err += (moveY ? ax : 0) - (moveX ? ay : 0);
            p += (moveX ? stepX : 0) + (moveY ? stepY : 0);
        }
    }

    PixelBuffer& buffer_;
    int penWidth_;
    const std::vector<PixelRect>& excluded_;
    std::uint32_t* pixels_;
    int width_, height_;
    int top_, bottom_;  // the rows painted
    // A one-pixel pen over the whole picture moves by the table.
    bool thinPen_;
    ReachBox reach_;  // segments that miss it paint nothing
    WidePen widePen_;  // a pen wider than one pixel, with the trail of its last square
    std::array<ShortSegment, kSide * kSide> shortSegments_;
};

} // namespace gyr
