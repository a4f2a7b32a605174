// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shown pieces of a page gathered into as few groups as keep what the
// page shows, so that a vector file holds one element per group instead of
// one per run: a figure of millions of colour runs in twenty colours needs
// only thousands of groups.
//
// Groups are painted in order, each as one shape. A piece joins the latest
// group of its colour, pen and kind of ends when nothing of another group
// painted after that group comes near it; otherwise it starts a new group.
// "Near" is measured on a grid of cells a little wider than the pen, so
// pieces that pass within a pixel or so of each other (where smoothed edges
// blend) keep their order. One place is let go: where a piece starts at the
// end of the piece drawn just before it, the two touch by construction, and
// only the cells around that point may see them in the other order (the
// pixel there shows one piece's end or the other's start).

#include "surface/ShownPieces.h"

#include <cstdint>
#include <vector>

namespace gyr {

struct PieceGroup {
    Colour colour = kBlack;
    int penWidth = 1;
    bool wholeRuns = true;  // its pieces start and end with their runs
    bool operator==(const PieceGroup&) const = default;
};

struct PieceGroups {
    std::vector<PieceGroup> groups;           // in painting order
    std::vector<std::uint32_t> groupOfPiece;  // in the order ShownPieces walks them
    // For each item of the page, the groups made before it: a rectangle
    // paints after those and before every later one.
    std::vector<std::uint32_t> groupsBeforeItem;
};

// Groups the pieces of the page (hidden as HiddenSegments flags them;
// empty: none hidden) that spans (0, 0) to (width, height).
PieceGroups GroupPieces(const PageStrokes& page, const std::vector<bool>& hidden, int width, int height);

} // namespace gyr
