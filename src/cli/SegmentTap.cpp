// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SegmentTap.h"

#include <algorithm>

namespace gyr::cli {

SegmentTap::SegmentTap(Surface& inner, std::vector<std::int64_t> marks, std::function<void(std::size_t)> atMark)
    : ForwardingSurface(inner), marks_(std::move(marks)), atMark_(std::move(atMark))
{
    passMarks();
}

void SegmentTap::passMarks()
{
    while (next_ < marks_.size() && marks_[next_] <= segments_) {
        const std::size_t mark = next_++;
        if (atMark_)
            atMark_(mark);
    }
}

void SegmentTap::lineTo(int x, int y)
{
    target().lineTo(x, y);
    ++segments_;
    passMarks();
}

void SegmentTap::drawPath(std::span<const PathPoint> points)
{
    while (!points.empty()) {
        // Up to the next mark, or all of it.
        std::size_t take = points.size();
        if (next_ < marks_.size())
            take = static_cast<std::size_t>(std::min<std::int64_t>(marks_[next_] - segments_, static_cast<std::int64_t>(take)));
        target().drawPath(points.first(take));
        segments_ += static_cast<std::int64_t>(take);
        points = points.subspan(take);
        passMarks();
    }
}

} // namespace gyr::cli
