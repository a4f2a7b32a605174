// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SegmentTap.h"

namespace gyr::cli {

SegmentTap::SegmentTap(Surface& inner, std::vector<std::int64_t> marks, std::function<void(std::size_t)> atMark)
    : ForwardingSurface(inner), marks_(std::move(marks)), atMark_(std::move(atMark))
{
    // Marks of 0 are passed here, before anything is drawn.
    passMarks();
}

void SegmentTap::passMarks()
{
    // Every mark at or below the count is passed, so equal marks each call back once. Afterwards
    // the next mark is always above the count.
    while (next_ < marks_.size() && marks_[next_] <= segments_) {
        const std::size_t mark = next_++;
        if (atMark_)
            atMark_(mark);
    }
}

void SegmentTap::moveTo(int x, int y)
{
    target().moveTo(x, y);
    // Moving the pen counts nothing, but the new position is kept so that a later zero-length line
    // can be recognised.
    x_ = x, y_ = y;
}

void SegmentTap::lineTo(int x, int y)
{
    target().lineTo(x, y);
    // A line to the pen's own position is still drawn, but it is not counted.
    if (x == x_ && y == y_)
        return;
    x_ = x, y_ = y;
    ++segments_;
    passMarks();
}

void SegmentTap::drawPath(std::span<const PathPoint> points)
{
    while (!points.empty()) {
        // Up to the point that reaches the next mark, or all of it.
        std::size_t take = 0;
        std::int64_t counted = segments_;
        // With no marks left, the mark is INT64_MAX, so the rest of the path is taken at once.
        const std::int64_t mark = next_ < marks_.size() ? marks_[next_] : INT64_MAX;
        // The path is cut just after the point that reaches the mark, so atMark sees the picture
        // drawn exactly that far. passMarks keeps the next mark above the count, so at least one
        // point is taken each round.
        while (take < points.size() && counted < mark) {
            const PathPoint& p = points[take++];
            counted += p.x != x_ || p.y != y_;
            x_ = p.x, y_ = p.y;
        }
        target().drawPath(points.first(take));
        segments_ = counted;
        points = points.subspan(take);
        passMarks();
    }
}

} // namespace gyr::cli
