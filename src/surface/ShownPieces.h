// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pieces a page's runs of lines come to once the hidden segments are
// left out: each piece a polyline of drawn segments in one colour and pen,
// following each other in one run. A piece is a whole run, or a part of one
// that hidden segments break off; vector writers draw each piece as one
// subpath.

#include "surface/PageStrokes.h"

#include <cstddef>
#include <span>
#include <vector>

namespace gyr {

struct PiecePoint {
    int x = 0, y = 0;
    bool operator==(const PiecePoint&) const = default;
};

struct ShownPiece {
    Colour colour = kBlack;
    int penWidth = 1;
    bool startsRun = false;  // its first segment starts its run (no join before it)
    bool endsRun = false;    // its last segment ends its run (no join after it)
    // The drawn segment just before it is shown and ends where it starts:
    // the two touch there, whatever their colours.
    bool continuesDrawing = false;
    std::span<const PiecePoint> points;  // the start, then each segment's end
};

// Walks the runs of a page item by item, in drawing order, with the
// hidden flags of HiddenSegments (one per drawn segment; empty: none).
class ShownPieces {
public:
    explicit ShownPieces(const std::vector<bool>& hidden) : hidden_(hidden) {}

    // Calls visit(const ShownPiece&) for every piece of a run of lines;
    // rectangles hold none.
    template <class Visit> void walk(const StrokeItem& item, Visit&& visit)
    {
        ForEachDrawnSegment(item, [&](const DrawnSegment& s) {
            const bool shown = segment_ >= hidden_.size() || !hidden_[segment_];
            ++segment_;
            const bool goesOn = shown && previousShown_ && s.joinedBefore && !points_.empty();
            if (!goesOn)
                finish(visit);
            if (shown) {
                if (points_.empty()) {
                    piece_ = {s.colour, s.penWidth, !s.joinedBefore, false,
                              previousShown_ && s.x0 == lastX_ && s.y0 == lastY_, {}};
                    points_.push_back({s.x0, s.y0});
                }
                points_.push_back({s.x1, s.y1});
                piece_.endsRun = !s.joinedAfter;
            }
            previousShown_ = shown;
            lastX_ = s.x1;
            lastY_ = s.y1;
        });
        finish(visit);
    }

    // Drawn segments walked so far.
    std::size_t segments() const noexcept { return segment_; }

private:
    template <class Visit> void finish(Visit&& visit)
    {
        if (points_.empty())
            return;
        piece_.points = points_;
        visit(static_cast<const ShownPiece&>(piece_));
        points_.clear();
    }

    const std::vector<bool>& hidden_;
    std::size_t segment_ = 0;
    bool previousShown_ = false;
    int lastX_ = 0, lastY_ = 0;
    ShownPiece piece_;
    std::vector<PiecePoint> points_;
};

} // namespace gyr
