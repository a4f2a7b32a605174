// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pixels a pen paints along one segment: a square of the pen's width,
// offsets lo <= d < hi, around every pixel of the segment's walk
// (LineWalk.h); for a one-pixel pen (lo 0, hi 1) the walk itself. The
// painters take them in two shapes: the side of the square that each step
// of the walk uncovers (short segments, where the square before the first
// step may be known painted already), or the rows of the whole segment as
// spans (long ones), each pixel once.

#include "surface/LineWalk.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace gyr {

struct PenSquare {
    int lo, hi;
    explicit PenSquare(int penWidth) : lo(-(std::max(penWidth, 1) / 2)), hi(lo + std::max(penWidth, 1)) {}
    int width() const { return hi - lo; }
};

// The walked pixels whose square may reach the rows firstRow <= y < endRow
// of a picture `width` pixels wide.
inline PixelBox ReachingPixels(int width, const PenSquare& pen, int firstRow, int endRow)
{
    const std::int64_t w = pen.width();
    return {-w, firstRow - w, width + w, endRow + w};
}

// What the square at (x, y) adds to the square at (px, py), the pixel of the
// walk before it: all of it when whole is set or the two are not
// neighbours, else the column and the row it uncovers, as
// span(y, left, right) and column(x, top, bottom), half-open.
template <class Span, class Column>
void SquareAfter(const PenSquare& pen, bool whole, int px, int py, int x, int y, Span&& span, Column&& column)
{
    const int dx = x - px;
    const int dy = y - py;
    if (whole || dx < -1 || dx > 1 || dy < -1 || dy > 1) {
        for (int row = y + pen.lo; row < y + pen.hi; ++row)
            span(row, x + pen.lo, x + pen.hi);
        return;
    }
    if (dx != 0)
        column(x + (dx > 0 ? pen.hi - 1 : pen.lo), y + pen.lo, y + pen.hi);
    if (dy != 0)
        span(y + (dy > 0 ? pen.hi - 1 : pen.lo), x + pen.lo, x + pen.hi);
}

// The walk of a segment within box, row by row: on each row, the x of its
// first and last pixel there, in walk order. y moves by at most one a
// step, so every row between the first and the last holds some.
struct WalkRow {
    int y, first, last;
};

inline void WalkRowsOf(int x0, int y0, int x1, int y1, const PixelBox& box, std::vector<WalkRow>& rows)
{
    rows.clear();
    WalkSegment(x0, y0, x1, y1, box, [&](std::int64_t wx, std::int64_t wy) {
        const int x = static_cast<int>(wx);
        const int y = static_cast<int>(wy);
        if (rows.empty() || rows.back().y != y)
            rows.push_back({y, x, x});
        else
            rows.back().last = x;
    });
}

// The squares of a whole walk (walkRows not empty, rightwards: x1 > x0) as
// one span a row, for the rows firstRow <= r < endRow: row r is covered by
// the squares of the walk's pixels on rows r - hi + 1 … r - lo, a stretch
// of the walk along which x only grows (or only shrinks) by single steps,
// so their squares make one span from the stretch's smallest x + lo to its
// largest + hi.
template <class Span>
void SpansOfWalk(const PenSquare& pen, const std::vector<WalkRow>& walkRows, bool rightwards, int firstRow,
                 int endRow, Span&& span)
{
    const WalkRow& first = walkRows.front();
    const WalkRow& last = walkRows.back();
    const bool down = walkRows.size() < 2 || walkRows[1].y > first.y;
    const int top = std::min(first.y, last.y);
    const int bottom = std::max(first.y, last.y);
    const auto index = [&](int y) { return static_cast<std::size_t>(down ? y - first.y : first.y - y); };
    const int rowsTo = std::min(bottom + pen.hi, endRow);
    for (int r = std::max(top + pen.lo, firstRow); r < rowsTo; ++r) {
        const std::size_t a = index(std::max(r - pen.hi + 1, top));
        const std::size_t b = index(std::min(r - pen.lo, bottom));
        const std::size_t early = std::min(a, b);
        const std::size_t late = std::max(a, b);
        const int smallest = rightwards ? walkRows[early].first : walkRows[late].last;
        const int largest = rightwards ? walkRows[late].last : walkRows[early].first;
        span(r, smallest + pen.lo, largest + pen.hi);
    }
}

namespace pen_squares_detail {

// floor(a / b) for b > 0.
inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return q - ((a % b != 0 && a < 0) ? 1 : 0);
}

// floor((start + j * step) / d) for j = 0, 1, 2, … without dividing again.
class FloorOfSteps {
public:
    FloorOfSteps(std::int64_t start, std::int64_t step, std::int64_t d)
        : q_(FloorDiv(start, d)), r_(start - q_ * d), qStep_(step / d), rStep_(step % d), d_(d)
    {
    }
    std::int64_t value() const { return q_; }
    void next()
    {
        q_ += qStep_;
        r_ += rStep_;
        if (r_ >= d_) {
            r_ -= d_;
            ++q_;
        }
    }

private:
    std::int64_t q_, r_, qStep_, rStep_, d_;
};

} // namespace pen_squares_detail

// Ends within this of the origin keep every product below in 64 bits.
inline constexpr std::int64_t kSpanReach = std::int64_t{1} << 29;

// The same spans as SpansOfWalk over the whole walk of (x0, y0) → (x1, y1),
// without walking it: the walk's x on each of its rows follows from the
// closed form of LineWalk.h, stepped from row to row. The spans come in
// walk order. Returns false, painting nothing, for ends beyond kSpanReach.
template <class Span>
bool SpansOfSegment(const PenSquare& pen, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                    int firstRow, int endRow, Span&& span)
{
    using pen_squares_detail::FloorDiv;
    using pen_squares_detail::FloorOfSteps;
    if (std::max({std::abs(x0), std::abs(y0), std::abs(x1), std::abs(y1)}) > kSpanReach)
        return false;
    const std::int64_t dx = std::abs(x1 - x0);
    const std::int64_t dy = std::abs(y1 - y0);
    const std::int64_t sx = x0 < x1 ? 1 : -1;
    const std::int64_t sy = y0 < y1 ? 1 : -1;
    const std::int64_t steps = std::max(dx, dy);
    if (steps == 0 || firstRow >= endRow)
        return true;
    const bool xMajor = dx > dy;
    // Walk rows j = 0 … last, on y0 + sy * j. x major: row j holds steps
    // k(j) … k(j + 1) - 1, k(j) = floor(((j - 1) dx + h) / dy) + 1 within
    // 0 … steps (h = dx / 2); y major: step j alone, at x0 + sx * m(j),
    // m(j) = ceil((j dx - h) / dy) (h = dy / 2).
    const std::int64_t h = (xMajor ? dx : dy) / 2;
    const std::int64_t last =
        xMajor ? (dy == 0 ? 0 : FloorDiv((steps - 1) * dy - h + dx - 1, dx)) : steps - 1;
    // Output row r = y0 + sy * u is covered by walk rows u + a … u + b.
    const std::int64_t a = sy > 0 ? 1 - pen.hi : pen.lo;
    const std::int64_t b = sy > 0 ? -pen.lo : pen.hi - 1;
    std::int64_t uFrom = -b;
    std::int64_t uTo = last - a;
    if (sy > 0) {
        uFrom = std::max(uFrom, firstRow - y0);
        uTo = std::min(uTo, endRow - 1 - y0);
    } else {
        uFrom = std::max(uFrom, y0 - endRow + 1);
        uTo = std::min(uTo, y0 - firstRow);
    }
    if (uFrom > uTo)
        return true;
    std::int64_t ja = std::max(uFrom + a, std::int64_t{0});
    std::int64_t jb = std::min(uFrom + b, last);
    // x major: the first step of row ja and the step after row jb; y major:
    // the minor moves at rows ja and jb.
    const std::int64_t d = xMajor ? std::max(dy, std::int64_t{1}) : dy;
    const auto startOf = [&](std::int64_t j) { return xMajor ? (j - 1) * dx + h : j * dx - h + dy - 1; };
    FloorOfSteps first(startOf(ja), dx, d);
    FloorOfSteps after(startOf(xMajor ? jb + 1 : jb), dx, d);
    const auto stepOfRow = [&](std::int64_t j, const FloorOfSteps& f) {
        return j == 0 ? 0 : std::min(f.value() + 1, steps);
    };
    for (std::int64_t u = uFrom; u <= uTo; ++u) {
        for (const std::int64_t target = std::max(u + a, std::int64_t{0}); ja < target; ++ja)
            first.next();
        for (const std::int64_t target = std::min(u + b, last); jb < target; ++jb)
            after.next();
        std::int64_t xa = 0;
        std::int64_t xb = 0;
        if (!xMajor) {
            xa = x0 + sx * first.value();
            xb = x0 + sx * after.value();
        } else if (dy == 0) {
            xa = x0;
            xb = x0 + sx * (steps - 1);
        } else {
            xa = x0 + sx * stepOfRow(ja, first);
            xb = x0 + sx * (std::min(after.value() + 1, steps) - 1);
        }
        span(static_cast<int>(y0 + sy * u), static_cast<int>(std::min(xa, xb) + pen.lo),
             static_cast<int>(std::max(xa, xb) + pen.hi));
    }
    return true;
}

} // namespace gyr
