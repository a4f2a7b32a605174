// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/PieceGroups.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace gyr {
namespace {

// The grid stays within this many cells (64 MB); larger pages get wider
// cells.
constexpr std::int64_t kMostCells = std::int64_t{1} << 24;

std::uint64_t KeyOf(const PieceGroup& g)
{
    return std::uint64_t{g.colour} | std::uint64_t{static_cast<std::uint32_t>(g.penWidth)} << 24 |
           std::uint64_t{g.wholeRuns} << 56;
}

// For each cell, the last group painted near it (-1: none).
class NearGrid {
public:
    NearGrid(const PageStrokes& page, int width, int height)
    {
        int widest = 1;
        for (const StrokeItem& item : page)
            if (item.kind == StrokeItem::Lines)
                widest = std::max(widest, StrokePen::widthOf(item.penWidth));
        // A stroke reaches half its width from its centre line, and smoothing
        // a pixel more: all within one cell of the cells its line passes.
        cell_ = (widest + 2) / 2;
        const auto cells = [&] {
            return std::int64_t{width / cell_ + 1} * std::int64_t{height / cell_ + 1};
        };
        while (cells() > kMostCells)
            cell_ *= 2;
        across_ = std::max(width, 1) / cell_ + 1;
        down_ = std::max(height, 1) / cell_ + 1;
        top_.assign(static_cast<std::size_t>(across_) * static_cast<std::size_t>(down_), -1);
    }

    // Calls use(top of cell, column, row) for every cell near the piece's
    // lines; a cell may come more than once.
    template <class Use> void forEachNear(std::span<const PiecePoint> points, Use&& use)
    {
        for (std::size_t i = 1; i < points.size(); ++i) {
            const PiecePoint a = points[i - 1], b = points[i];
            const int dx = b.x - a.x, dy = b.y - a.y;
            const int steps = std::max(std::abs(dx), std::abs(dy)) / cell_ + 1;
            int lastColumn = -2, lastRow = -2;
            for (int k = 0; k <= steps; ++k) {
                const int column = columnOf(a.x + static_cast<int>(static_cast<long long>(dx) * k / steps));
                const int row = rowOf(a.y + static_cast<int>(static_cast<long long>(dy) * k / steps));
                if (column == lastColumn && row == lastRow)
                    continue;
                lastColumn = column;
                lastRow = row;
                for (int r = std::max(row - 1, 0); r <= std::min(row + 1, down_ - 1); ++r)
                    for (int c = std::max(column - 1, 0); c <= std::min(column + 1, across_ - 1); ++c)
                        use(top_[static_cast<std::size_t>(r) * static_cast<std::size_t>(across_) + static_cast<std::size_t>(c)], c,
                            r);
            }
        }
    }

    int columnOf(int x) const noexcept { return std::clamp(x < 0 ? -1 : x / cell_, 0, across_ - 1); }
    int rowOf(int y) const noexcept { return std::clamp(y < 0 ? -1 : y / cell_, 0, down_ - 1); }

private:
    int cell_ = 1;  // pixels
    int across_ = 1, down_ = 1;
    std::vector<std::int32_t> top_;
};

} // namespace

PieceGroups GroupPieces(const PageStrokes& page, const std::vector<bool>& hidden, int width, int height)
{
    PieceGroups out;
    NearGrid grid(page, width, height);
    // The latest group of each key that a piece may still join.
    std::unordered_map<std::uint64_t, std::uint32_t> latest;
    ShownPieces pieces(hidden);
    for (const StrokeItem& item : page) {
        out.groupsBeforeItem.push_back(static_cast<std::uint32_t>(out.groups.size()));
        if (item.kind == StrokeItem::Rectangle) {
            latest.clear();  // nothing joins a group painted before it
            continue;
        }
        pieces.walk(item, [&](const ShownPiece& piece) {
            const PieceGroup key{piece.colour, piece.penWidth, piece.startsRun && piece.endsRun};
            const std::uint64_t packed = KeyOf(key);
            const auto found = latest.find(packed);
            bool joins = found != latest.end();
            if (joins) {
                const auto group = static_cast<std::int32_t>(found->second);
                const PiecePoint start = piece.points.front();
                const int startColumn = grid.columnOf(start.x), startRow = grid.rowOf(start.y);
                grid.forEachNear(piece.points, [&](std::int32_t top, int column, int row) {
                    const bool atJoin = piece.continuesDrawing && std::abs(column - startColumn) <= 1 &&
                                        std::abs(row - startRow) <= 1;
                    if (top > group && !atJoin && !(out.groups[static_cast<std::size_t>(top)] == key))
                        joins = false;
                });
            }
            std::uint32_t group = 0;
            if (joins) {
                group = found->second;
            } else {
                group = static_cast<std::uint32_t>(out.groups.size());
                out.groups.push_back(key);
                latest[packed] = group;
            }
            out.groupOfPiece.push_back(group);
            grid.forEachNear(piece.points, [&](std::int32_t& top, int, int) {
                top = std::max(top, static_cast<std::int32_t>(group));
            });
        });
    }
    return out;
}

} // namespace gyr
