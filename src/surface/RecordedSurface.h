// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A surface that keeps what is drawn on it and draws it again, in the same
// order, on another surface later. A page is recorded first and reaches the
// printer only when it was drawn to the end, so a drawing that fails half
// way never prints a half page.

#include "surface/PageStrokes.h"
#include "surface/SurfaceState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gyr {

// One operation as a surface was asked it, spelled out for reading.
struct SurfaceOp {
    enum Kind : std::uint8_t { PenColour, PenWidth, BrushColour, Rectangle, MoveTo, LineTo, Font, Text };
    // PenColour, PenWidth, BrushColour: a is the value. Rectangle: a, b, c, d
    // are x1, y1, x2, y2. MoveTo: a, b. LineTo: a, b, and c the pen colour.
    // Font: a height, b colour, c character set, text the face. Text: a, b,
    // c the brush colour, d the font height, text the text.
    Kind kind = PenColour;
    int a = 0, b = 0, c = 0, d = 0;
    std::string text = {};
};

class RecordedSurface final : public SurfaceState {
public:
    void setPenColour(Colour c) override;
    void setPenWidth(int width) override;
    void setBrushColour(Colour c) override;

    void rectangle(int x1, int y1, int x2, int y2) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    // Kept as one run of points, however long.
    void drawPath(std::span<const PathPoint> points) override;

    void setFont(const FontSpec& font) override;
    void textOut(int x, int y, std::string_view text) override;

    // Draws everything recorded so far on the target, in order; or only the
    // operations [first, last) of what size() counts. Lines reach the target
    // as runs (drawPath).
    void replay(Surface& target) const;
    void replay(Surface& target, std::size_t first, std::size_t last) const;
    // Draws the operations from `first` on, on a target that first takes
    // the pen, brush, font and position that the operations before leave.
    void replayFrom(Surface& target, std::size_t first) const;
    void clear();
    // Operations kept; consecutive lines count as one.
    std::size_t size() const noexcept { return ops_.size(); }
    // The first operation that writes text, or size() when none does.
    std::size_t firstText() const noexcept;
    // The memory the page holds.
    std::size_t bytes() const noexcept;

    // Everything recorded so far, in order, one line per point drawn; and
    // only the lines.
    std::vector<SurfaceOp> operations() const;
    std::vector<SurfaceOp> lines() const;

    // The rectangles and runs of lines among the operations [first, last),
    // for readers that walk a large page without spelling it out. The runs
    // refer to the points kept here and are valid until the page changes.
    PageStrokes strokes(std::size_t first, std::size_t last) const;

private:
    // A page of the largest figures holds millions of segments: lines are
    // kept as runs of points (12 bytes each), every other operation as a
    // small fixed record; fonts and texts are kept aside and referred to by
    // index.
    enum class Kind : std::uint8_t { PenColour, PenWidth, BrushColour, Rectangle, MoveTo, Path, Font, Text };
    struct Op {
        Kind kind;
        // Path: a counts its points, which follow those of the paths before.
        int a = 0, b = 0, c = 0, d = 0;
    };
    void add(Kind kind, int a = 0, int b = 0, int c = 0, int d = 0) { ops_.push_back({kind, a, b, c, d}); }
    void addPoint(const PathPoint& p);
    // Index of the first point of operation `op`.
    std::size_t firstPointOf(std::size_t op) const noexcept;

    std::vector<Op> ops_;
    std::vector<PathPoint> points_;
    std::vector<FontSpec> fonts_;
    std::vector<std::string> texts_;
};

} // namespace gyr
