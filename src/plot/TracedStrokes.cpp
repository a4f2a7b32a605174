// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/TracedStrokes.h"

#include "output/SvgSurface.h"

namespace gyr {

// Clearing atLastPoint_ makes the next kept point start a new run from this position.
void TracedStrokes::moveTo(int x, int y)
{
    SurfaceState::moveTo(x, y);
    atLastPoint_ = false;
}

void TracedStrokes::lineTo(int x, int y) { addPoint(x, y, pen_); }

void TracedStrokes::drawPath(std::span<const PathPoint> points)
{
    for (const PathPoint& p : points)
        addPoint(p.x, p.y, p.colour);
    // Later lineTo calls go on in the colour of the path's last point.
    if (!points.empty())
        pen_ = points.back().colour;
}

// A point goes on from the last run only when the current position is that run's last point and
// the colour is the same. Otherwise a new run starts at the current position, which is kept again
// unless it is the last point kept. For example, after a red run over points 0 to 3, a blue point
// 4 starts run {blue, 3, 3}, which then ends at 4.
void TracedStrokes::addPoint(int x, int y, Colour colour)
{
    if (x == x_ && y == y_)
        return;
    const bool goesOn = atLastPoint_ && !runs_.empty() && runs_.back().colour == colour;
    if (!goesOn) {
        if (!atLastPoint_)
            points_.push_back({x_, y_});
        const auto start = static_cast<std::uint32_t>(points_.size() - 1);
        runs_.push_back({colour, start, start});
    }
    points_.push_back({x, y});
    runs_.back().last = static_cast<std::uint32_t>(points_.size() - 1);
    SurfaceState::moveTo(x, y);
    atLastPoint_ = true;
}

void TracedStrokes::textOut(int x, int y, std::string_view text)
{
    if (keepText_)
        texts_.push_back({x, y, SvgFontSizeOf(font_.height).cellHeight, std::string(text)});
}

} // namespace gyr
