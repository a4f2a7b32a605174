// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture as an SVG document that viewers open at any size of figure:
// the figure is recorded first, the segments that later ones cover entirely
// are left out (pages large enough for the search to pay), and the pieces
// left are written as few path elements (PieceGroups), their data short
// (SvgPathData); the legend follows as text, as SvgSurface writes it.

#include "output/ByteSink.h"
#include "output/SvgSurface.h"

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

namespace gyr {

// The most elements a document may hold: librsvg refuses more.
inline constexpr std::size_t kMostSvgElements = 1000000;

struct SvgPage {
    int width = 0, height = 0;  // pixels
    std::string title;
    TextWidth textWidth;
    std::string settings;  // the picture's settings text (HeldSettings.h), or empty
};

// What the figure came to, for measurements.
struct SvgPictureReport {
    std::size_t segments = 0;        // drawn segments
    std::size_t hiddenSegments = 0;  // of those, left out as covered
    std::size_t pieces = 0;          // subpaths written
    std::size_t elements = 0;        // elements of the document
};

// A picture that would pass kMostSvgElements: nothing was written.
class SvgTooLarge : public std::runtime_error {
public:
    explicit SvgTooLarge(std::size_t elements);
    std::size_t elements() const noexcept { return elements_; }

private:
    std::size_t elements_;
};

// Draws the page with draw on a surface page.width × page.height pixels
// large on a white canvas and writes the document into out. Raises
// SvgTooLarge before writing anything when the document would hold too
// many elements; errors of draw and of the sink propagate.
SvgPictureReport WriteSvgPicture(ByteSink& out, const SvgPage& page, const std::function<void(Surface&)>& draw);

} // namespace gyr
