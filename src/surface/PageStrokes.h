// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a page paints with pen and brush, in order: rectangles and runs of
// lines, kept by reference to the recorded page so that a page of millions
// of segments can be walked quickly, forwards and backwards.
//
// A run of lines is drawn as strokes: the segments that are drawn (those of
// some length) follow each other, and two that follow each other in the
// same colour meet in a join, as one polyline. Segments of no length draw
// nothing and are passed over.

#include "surface/Surface.h"

#include <cstddef>
#include <span>
#include <vector>

namespace gyr {

struct StrokeItem {
    enum Kind : unsigned char { Rectangle, Lines };
    Kind kind = Lines;
    int penWidth = 1;
    // Rectangle: the corners as asked and the pen and brush colours.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Colour pen = kBlack, brush = kWhite;
    // Lines: from (x1, y1) through every point in turn, each segment in the
    // colour of its end point.
    std::span<const PathPoint> points;
};

using PageStrokes = std::vector<StrokeItem>;

// Where a page's strokes lie about their points. A printer page's pen runs
// between pixel centres and ends flat; the pixel picture's square pen lies
// on the pixel for odd widths and on its top-left corner for even ones, and
// reaches half its width past the ends of a run (square ends). Consecutive
// segments of one colour meet in round joins either way.
struct StrokePen {
    bool squareEnds = false;
    bool evenWidthsOnCorners = false;

    // The width drawn: at least one pixel.
    static int widthOf(int penWidth) noexcept { return penWidth > 1 ? penWidth : 1; }
    // From a point's pixel to where the stroke's centre line passes it.
    double offsetFor(int penWidth) const noexcept
    {
        return evenWidthsOnCorners && widthOf(penWidth) % 2 == 0 ? 0.0 : 0.5;
    }
};

// One segment that is drawn, with what the walk knows of its neighbours.
struct DrawnSegment {
    int x0, y0, x1, y1;
    Colour colour;
    int penWidth;
    bool joinedBefore; // the drawn segment before it is in the same run and colour
    bool joinedAfter;  // likewise the one after it
};

// Calls visit(segment) for every drawn segment of a run of lines, first to
// last.
template <class Visit> void ForEachDrawnSegment(const StrokeItem& item, Visit&& visit)
{
    if (item.kind != StrokeItem::Lines)
        return;
    const auto& pts = item.points;
    int x = item.x1, y = item.y1;
    bool havePrevious = false;
    Colour previousColour = 0;
    for (std::size_t j = 0; j < pts.size(); ++j) {
        const PathPoint& p = pts[j];
        if (p.x == x && p.y == y)
            continue;
        bool joinedAfter = false;
        for (std::size_t k = j + 1; k < pts.size(); ++k) {
            if (pts[k].x != pts[k - 1].x || pts[k].y != pts[k - 1].y) {
                joinedAfter = pts[k].colour == p.colour;
                break;
            }
        }
        const bool joinedBefore = havePrevious && previousColour == p.colour;
        visit(DrawnSegment{x, y, p.x, p.y, p.colour, item.penWidth, joinedBefore, joinedAfter});
        havePrevious = true;
        previousColour = p.colour;
        x = p.x;
        y = p.y;
    }
}

// Calls visit(segment) for every drawn segment of the page, first to last.
template <class Visit> void ForEachDrawnSegment(const PageStrokes& page, Visit&& visit)
{
    for (const StrokeItem& item : page)
        ForEachDrawnSegment(item, visit);
}

// Calls visit(segment) for every drawn segment of the page, last to first.
template <class Visit> void ForEachDrawnSegmentBackwards(const PageStrokes& page, Visit&& visit)
{
    for (auto item = page.rbegin(); item != page.rend(); ++item) {
        if (item->kind != StrokeItem::Lines)
            continue;
        const auto& pts = item->points;
        bool haveNext = false;
        Colour nextColour = 0;
        for (std::size_t j = pts.size(); j-- > 0;) {
            const PathPoint& p = pts[j];
            const int x0 = j > 0 ? pts[j - 1].x : item->x1;
            const int y0 = j > 0 ? pts[j - 1].y : item->y1;
            if (p.x == x0 && p.y == y0)
                continue;
            // The drawn segment before this one ends at (x0, y0).
            bool joinedBefore = false;
            for (std::size_t k = j; k-- > 0;) {
                const int kx = k > 0 ? pts[k - 1].x : item->x1;
                const int ky = k > 0 ? pts[k - 1].y : item->y1;
                if (pts[k].x != kx || pts[k].y != ky) {
                    joinedBefore = pts[k].colour == p.colour;
                    break;
                }
            }
            const bool joinedAfter = haveNext && nextColour == p.colour;
            visit(DrawnSegment{x0, y0, p.x, p.y, p.colour, item->penWidth, joinedBefore, joinedAfter});
            haveNext = true;
            nextColour = p.colour;
        }
    }
}

} // namespace gyr
