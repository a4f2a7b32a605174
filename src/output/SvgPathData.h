// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data of one SVG path made of many subpaths, written short: every
// coordinate relative to the point before ("m" to the start of a subpath,
// then its points as implicit relative lines), whole pixels as integers,
// no separator before a minus sign. Ends moved off the pixel grid are
// written to a thousandth of a pixel, and the next coordinates are taken
// from where those ends were written, so no error adds up.

#include "surface/ShownPieces.h"

#include <cstdint>
#include <span>
#include <string>

namespace gyr {

class SvgPathData {
public:
    // Adds a polyline of at least two points as a subpath. The ends asked
    // for are moved out by `reach` pixels along their segments (a square
    // end drawn with a flat pen).
    void addPolyline(std::span<const PiecePoint> points, bool moveStartOut = false, bool moveEndOut = false,
                     double reach = 0);

    // The data so far; the next subpath is written as the first of a new
    // path (its start from the origin).
    std::string take();

    std::size_t size() const noexcept { return text_.size(); }
    bool empty() const noexcept { return text_.empty(); }

private:
    void lineTo(std::int64_t x, std::int64_t y);
    void number(std::int64_t thousandths);

    std::string text_;
    std::int64_t x_ = 0, y_ = 0;  // the current point, in thousandths of a pixel
};

} // namespace gyr
