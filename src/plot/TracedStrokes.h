// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A surface that keeps the traced curve as a pen plotter needs it: its
// points, each once, and the runs of one colour they form, every run a
// polyline that starts where the run before it ended. Segments of no length
// are left out; rectangles (the background) are not kept; text is kept
// with its place when asked for (the legend).

#include "surface/ShownPieces.h"
#include "surface/SurfaceState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gyr {

// A run of one colour: the points first … last (at least two).
struct TracedRun {
    Colour colour = kBlack;
    std::uint32_t first = 0, last = 0;
};

// A line of text where the picture would write it: (x, y) the top-left
// corner of its cell.
struct PlacedText {
    int x = 0, y = 0;
    int cellHeight = 0;
    std::string text;
};

class TracedStrokes final : public SurfaceState {
public:
    explicit TracedStrokes(bool keepText) : keepText_(keepText) {}

    void rectangle(int, int, int, int) override {}
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void drawPath(std::span<const PathPoint> points) override;
    void textOut(int x, int y, std::string_view text) override;

    const std::vector<PiecePoint>& points() const noexcept { return points_; }
    const std::vector<TracedRun>& runs() const noexcept { return runs_; }
    const std::vector<PlacedText>& texts() const noexcept { return texts_; }

private:
    void addPoint(int x, int y, Colour colour);

    bool keepText_;
    bool atLastPoint_ = false;  // the current position is the last point kept
    std::vector<PiecePoint> points_;
    std::vector<TracedRun> runs_;
    std::vector<PlacedText> texts_;
};

} // namespace gyr
