// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A surface that passes everything on to another and counts the segments
// drawn on it (each line to a point, each point of a path, that leaves the
// pen's position: a segment of no length, such as the start point's, is
// none), calling back each time the count reaches one of its marks: the
// frames of a drawing animation are taken there, while the figure is drawn
// once, in step order. The count is DrawnPoints' numbering of the points.
//
// It offers no pixel surface (ForwardingSurface.h), so the tracer draws on
// it in step order on one thread, never in parallel layers or bands.

#include "surface/ForwardingSurface.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace gyr::cli {

class SegmentTap final : public ForwardingSurface {
public:
    // marks: segment counts in rising order; atMark(i) runs when the
    // count reaches marks[i], after that segment is drawn (marks of 0 at
    // once).
    SegmentTap(Surface& inner, std::vector<std::int64_t> marks = {},
               std::function<void(std::size_t)> atMark = {});

    std::int64_t segments() const noexcept { return segments_; }
    // Marks not reached yet.
    std::size_t nextMark() const noexcept { return next_; }

    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void drawPath(std::span<const PathPoint> points) override;

private:
    void passMarks();

    std::vector<std::int64_t> marks_;
    std::function<void(std::size_t)> atMark_;
    std::size_t next_ = 0;
    std::int64_t segments_ = 0;
    int x_ = 0, y_ = 0;  // the pen's position
};

} // namespace gyr::cli
