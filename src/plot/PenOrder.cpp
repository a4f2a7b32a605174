// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/PenOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gyr {
namespace {

// Ends per bucket, on average, when the grid is made.
constexpr double kEndsPerBucket = 2;

// The ends of the polylines not yet drawn, in buckets of a square grid
// over their bounding box. End e belongs to polyline e / 2; odd ends are
// the polylines' ends, even ones their starts.
class EndGrid {
public:
    // Sorts the ends of undrawn polylines into buckets by counting. starts_ gets each bucket's
    // count, shifted one slot; prefix sums turn those counts into offsets; a second pass then
    // fills ends_ bucket by bucket. The bounding box covers only undrawn ends.
    EndGrid(std::span<const PolylineEnds> polylines, const std::vector<bool>& drawn, std::size_t remaining)
        : polylines_(polylines)
    {
        double left = std::numeric_limits<double>::max(), top = left;
        double right = std::numeric_limits<double>::lowest(), bottom = right;
        for (std::size_t i = 0; i < polylines.size(); ++i) {
            if (drawn[i])
                continue;
            for (const PlanePoint& p : {polylines[i].start, polylines[i].end}) {
                left = std::min(left, p.x), right = std::max(right, p.x);
                top = std::min(top, p.y), bottom = std::max(bottom, p.y);
            }
        }
        left_ = left;
        top_ = top;
        // The floor keeps the division by cell_ finite when all ends share an x or a y.
        const double width = std::max(right - left, 1e-9), height = std::max(bottom - top, 1e-9);
        // Two ends per polyline at two per bucket means about one bucket per remaining polyline.
        const double buckets = std::max(1.0, 2.0 * static_cast<double>(remaining) / kEndsPerBucket);
        // The second bound keeps a thin box from getting millions of columns. A box 1000 by 0 with
        // 1000 buckets would get cells of about 1e-6. The bound makes them 1000 / 4096 ≈ 0.244
        // instead, which gives 4097 columns and 1 row.
        cell_ = std::max(std::sqrt(width * height / buckets), std::max(width, height) / 4096);
        // The +1 gives the right and bottom edges a cell of their own. For example, width 10 with
        // cell 2.5 gives 5 columns.
        across_ = static_cast<int>(width / cell_) + 1;
        down_ = static_cast<int>(height / cell_) + 1;
        starts_.assign(static_cast<std::size_t>(across_) * static_cast<std::size_t>(down_) + 1, 0);
        for (std::size_t i = 0; i < polylines.size(); ++i)
            if (!drawn[i])
                for (std::uint32_t e = 0; e < 2; ++e)
                    ++starts_[bucketOf(endPoint(static_cast<std::uint32_t>(2 * i) + e)) + 1];
        for (std::size_t b = 1; b < starts_.size(); ++b)
            starts_[b] += starts_[b - 1];
        // live_ first serves as each bucket's fill cursor. After the fill, live_[b] equals
        // starts_[b + 1], so it marks the end of bucket b's live range.
        live_.assign(starts_.begin(), starts_.end() - 1);
        ends_.resize(starts_.back());
        for (std::size_t i = 0; i < polylines.size(); ++i)
            if (!drawn[i])
                for (std::uint32_t e = 0; e < 2; ++e) {
                    const auto end = static_cast<std::uint32_t>(2 * i) + e;
                    ends_[live_[bucketOf(endPoint(end))]++] = end;
                }
    }

    // The nearest end of a polyline not drawn, or none when all are.
    std::int64_t nearest(PlanePoint from, const std::vector<bool>& drawn)
    {
        // Clamping lets a pen outside the box start from the nearest edge bucket.
        const int column = std::clamp(static_cast<int>((from.x - left_) / cell_), 0, across_ - 1);
        const int row = std::clamp(static_cast<int>((from.y - top_) / cell_), 0, down_ - 1);
        std::int64_t best = -1;
        double bestDistance = std::numeric_limits<double>::max();
        // This many rings reach every cell from any starting cell, so an undrawn end is always
        // found if one exists.
        const int rings = std::max(across_, down_);
        for (int r = 0; r <= rings; ++r) {
            for (int y = row - r; y <= row + r; ++y) {
                if (y < 0 || y >= down_)
                    continue;
                const bool edgeRow = y == row - r || y == row + r;
                // Inner rows of a ring visit only the two side columns, column − r and column + r.
                // With r = 0 the step would be 0, hence the break.
                for (int x = column - r; x <= column + r; x += edgeRow ? 1 : 2 * r) {
                    if (x >= 0 && x < across_)
                        search(static_cast<std::size_t>(y) * static_cast<std::size_t>(across_) + static_cast<std::size_t>(x),
                               from, drawn, best, bestDistance);
                    if (r == 0)
                        break;
                }
            }
            // Every end beyond this ring is at least r cells away.
            if (best >= 0 && bestDistance <= r * cell_)
                break;
        }
        // The result is −1 only when no undrawn end is left.
        return best;
    }

private:
    // End e refers to polyline e / 2. Even ends are starts and odd ends are ends.
    PlanePoint endPoint(std::uint32_t end) const
    {
        const PolylineEnds& p = polylines_[end / 2];
        return end % 2 == 0 ? p.start : p.end;
    }
    std::size_t bucketOf(PlanePoint p) const
    {
        const int column = std::clamp(static_cast<int>((p.x - left_) / cell_), 0, across_ - 1);
        const int row = std::clamp(static_cast<int>((p.y - top_) / cell_), 0, down_ - 1);
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(across_) + static_cast<std::size_t>(column);
    }

    // Looks at the bucket's live ends, dropping those of drawn polylines.
    void search(std::size_t bucket, PlanePoint from, const std::vector<bool>& drawn, std::int64_t& best,
                double& bestDistance)
    {
        // A drawn end is swapped with the bucket's last live end and the live range shrinks. i is
        // not advanced, so the moved end is checked next, and each drawn end is dropped once.
        std::size_t i = starts_[bucket];
        while (i < live_[bucket]) {
            const std::uint32_t end = ends_[i];
            if (drawn[end / 2]) {
                ends_[i] = ends_[--live_[bucket]];
                continue;
            }
            const double d = Distance(from, endPoint(end));
            // Ties go to the smaller end number, so the result does not depend on the order of the
            // buckets. For example, end 3 beats end 6 at equal distance.
            if (d < bestDistance || (d == bestDistance && end < best)) {
                bestDistance = d;
                best = end;
            }
            ++i;
        }
    }

    std::span<const PolylineEnds> polylines_;
    double left_ = 0, top_ = 0, cell_ = 1;
    int across_ = 1, down_ = 1;
    std::vector<std::size_t> starts_, live_;
    std::vector<std::uint32_t> ends_;
};

} // namespace

// Straight-line distance; hypot avoids overflow in the squares.
double Distance(PlanePoint a, PlanePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::vector<OrderedPolyline> NearestNeighbourOrder(std::span<const PolylineEnds> polylines, PlanePoint from)
{
    std::vector<OrderedPolyline> order;
    order.reserve(polylines.size());
    std::vector<bool> drawn(polylines.size(), false);
    std::size_t remaining = polylines.size();
    std::size_t builtFor = remaining;
    EndGrid grid(polylines, drawn, remaining);
    PlanePoint at = from;
    while (remaining > 0) {
        // Fewer ends in the same grid make the rings sparse: a coarser grid
        // keeps each search short.
        if (remaining * 4 < builtFor) {
            grid = EndGrid(polylines, drawn, remaining);
            builtFor = remaining;
        }
        const std::int64_t end = grid.nearest(at, drawn);
        const auto index = static_cast<std::uint32_t>(end / 2);
        // Reaching a polyline at its end means it is drawn backwards, so the pen finishes at its
        // start.
        const bool reversed = end % 2 == 1;
        order.push_back({index, reversed});
        drawn[index] = true;
        --remaining;
        at = reversed ? polylines[index].start : polylines[index].end;
    }
    return order;
}

} // namespace gyr
