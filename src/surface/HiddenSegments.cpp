// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/HiddenSegments.h"

#include "system/Workers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

namespace gyr {
namespace {

// Rounding slack, in cells: what a segment touches is taken a hair larger,
// and what it covers a hair smaller, than computed.
constexpr double kSlack = 1e-6;
// The grid stays within this many cells (64 MB); larger pages use blocks of
// pixels as cells.
constexpr std::int64_t kMostCells = std::int64_t{1} << 29;
// Cells across the thinnest pen, where the grid can be made finer than the
// page's pixels within kMostFineCells (16 MB): a stroke holds whole cells
// only where it is many cells wide (a diagonal stroke one cell wide holds
// none), and the finer the cells, the closer their union comes to the
// strokes'.
constexpr int kCellsAcrossPen = 16;
constexpr std::int64_t kMostFineCells = std::int64_t{1} << 27;
// Segments sorted into tiles at a time.
constexpr std::size_t kChunk = std::size_t{1} << 18;

// Cells per page pixel: a power of two, so that cell coordinates are exact.
double CellsPerPixelFor(const PageStrokes& page, int width, int height)
{
    int thinnest = 0;
    for (const StrokeItem& item : page)
        if (item.kind == StrokeItem::Lines && !item.points.empty())
            thinnest = thinnest == 0 ? StrokePen::widthOf(item.penWidth) : std::min(thinnest, StrokePen::widthOf(item.penWidth));
    const auto cells = [&](double scale) {
        return (static_cast<double>(width) * scale + 1) * (static_cast<double>(height) * scale + 1);
    };
    double scale = 1;
    while (thinnest > 0 && thinnest * scale < kCellsAcrossPen && cells(scale * 2) <= kMostFineCells)
        scale *= 2;
    while (cells(scale) > kMostCells)
        scale /= 2;
    return scale;
}

// Which cells later segments cover, tile by tile: the rows of a tile lie
// together, so one tile's work stays in the processor's nearest cache.
class CoverTiles {
public:
    static constexpr int kSide = 256; // cells
    static constexpr int kRowWords = kSide / 64;
    // Blocks of 8 × 8 cells, a bit each, set when all their cells are
    // covered: most hidden segments are found from these alone.
    static constexpr int kBlock = 8;
    static constexpr int kBlocks = kSide / kBlock; // per tile side

    CoverTiles(int width, int height)
        : width_(width), height_(height), across_((width + kSide - 1) / kSide), down_((height + kSide - 1) / kSide),
          bits_(static_cast<std::size_t>(across_) * static_cast<std::size_t>(down_) * kSide * kRowWords, 0),
          full_(static_cast<std::size_t>(across_) * static_cast<std::size_t>(down_) * kBlocks, 0)
    {
    }
    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    int across() const noexcept { return across_; }
    int down() const noexcept { return down_; }
    std::size_t count() const noexcept { return static_cast<std::size_t>(across_) * static_cast<std::size_t>(down_); }

    // The words of row y (0 … kSide-1) of a tile.
    std::uint64_t* row(std::size_t tile, int y) noexcept
    {
        return bits_.data() + (tile * kSide + static_cast<std::size_t>(y)) * kRowWords;
    }

    // The full-block bits of block row y (0 … kBlocks-1) of a tile.
    std::uint32_t& fullBlocks(std::size_t tile, int y) noexcept { return full_[tile * kBlocks + static_cast<std::size_t>(y)]; }

    // Sets the bits of the blocks of block row by, columns of words w0 … w1,
    // whose cells are all covered.
    void updateFullBlocks(std::size_t tile, int by, int w0, int w1) noexcept
    {
        for (int w = w0; w <= w1; ++w) {
            std::uint64_t all = ~std::uint64_t{0};
            for (int r = 0; r < kBlock; ++r)
                all &= row(tile, by * kBlock + r)[w];
            // Bit 0 of each byte: the byte is all ones. Then one bit per byte.
            all &= all >> 1;
            all &= all >> 2;
            all &= all >> 4;
            const auto bytes = static_cast<std::uint32_t>(((all & 0x0101010101010101u) * 0x0102040810204080u) >> 56);
            fullBlocks(tile, by) |= bytes << (w * 8);
        }
    }

    // Cells x0 … x1 (0 … kSide-1) of a tile row.
    static bool Covered(const std::uint64_t* words, int x0, int x1) noexcept
    {
        for (int w = x0 >> 6; w <= x1 >> 6; ++w) {
            const std::uint64_t m = Mask(w == x0 >> 6 ? x0 & 63 : 0, w == x1 >> 6 ? x1 & 63 : 63);
            if ((words[w] & m) != m)
                return false;
        }
        return true;
    }
    static void Cover(std::uint64_t* words, int x0, int x1) noexcept
    {
        for (int w = x0 >> 6; w <= x1 >> 6; ++w)
            words[w] |= Mask(w == x0 >> 6 ? x0 & 63 : 0, w == x1 >> 6 ? x1 & 63 : 63);
    }

private:
    static std::uint64_t Mask(int from, int to) noexcept
    {
        return (~std::uint64_t{0} << from) & (~std::uint64_t{0} >> (63 - to));
    }

    int width_, height_, across_, down_;
    std::vector<std::uint64_t> bits_;
    std::vector<std::uint32_t> full_;
};

// A cell index, held well inside int for points far off the page.
int ToCell(double v) noexcept { return static_cast<int>(std::clamp(v, -1e9, 1e9)); }

// What a drawn segment's stroke means to the grid, in cells: for each row
// (the strip between y and y + 1), the x-range it touches, joins included,
// and the x-range it holds whole, joins left out. Each is max(a + y sa,
// c + y sc) … min(b + y sa, d + y sc), from the two bands whose meeting is
// the stroke's rectangle: across it, |(t - ay) ux - (x - ax) uy| <= half
// width, and along it, 0 <= (x - ax) ux + (t - ay) uy <= length (a band
// along x lies in the rows instead, and holds everywhere in them).
struct Cut {
    double touchA, touchB, touchC, touchD, holdA, holdB, holdC, holdD, stepAcross, stepAlong;
    int touchTop, touchEnd, holdTop, holdEnd; // rows
    int left, right;                          // the columns it may touch
    std::uint32_t index;                      // in its chunk

    Cut(const DrawnSegment& s, const StrokePen& pen, double scale, std::uint32_t at) : index(at)
    {
        constexpr double kEndless = std::numeric_limits<double>::infinity();
        // The pen lies evenly about the segment. A join lies within half the
        // pen width of its point, and so does a square end.
        const double half = StrokePen::widthOf(s.penWidth) * 0.5 * scale;
        const double offset = pen.offsetFor(s.penWidth);
        const double ax = (s.x0 + offset) * scale, ay = (s.y0 + offset) * scale;
        const double dx = (s.x1 - s.x0) * scale, dy = (s.y1 - s.y0) * scale;
        const double length = std::sqrt(dx * dx + dy * dy);
        const double ux = dx / length, uy = dy / length;
        const double before = s.joinedBefore || pen.squareEnds ? half : 0;
        const double after = s.joinedAfter || pen.squareEnds ? half : 0;

        // The x where each band's value is v at t = 0, and its move per row.
        double fromOut = -kEndless, toOut = kEndless, fromIn = -kEndless, toIn = kEndless;
        stepAcross = 0;
        if (uy != 0) {
            const double base = ax - ay * ux / uy, per = 1 / uy;
            const double lo = base - (half + kSlack) * per, hi = base + (half + kSlack) * per;
            const double loIn = base - (half - kSlack) * per, hiIn = base + (half - kSlack) * per;
            fromOut = std::min(lo, hi), toOut = std::max(lo, hi);
            fromIn = std::min(loIn, hiIn), toIn = std::max(loIn, hiIn);
            stepAcross = ux / uy;
        }
        double fromOutL = -kEndless, toOutL = kEndless, fromInL = -kEndless, toInL = kEndless;
        stepAlong = 0;
        if (ux != 0) {
            const double base = ax + ay * uy / ux, per = 1 / ux;
            const double lo = base + (-before - kSlack) * per, hi = base + (length + after + kSlack) * per;
            const double loIn = base + kSlack * per, hiIn = base + (length - kSlack) * per;
            fromOutL = std::min(lo, hi), toOutL = std::max(lo, hi);
            fromInL = std::min(loIn, hiIn), toInL = std::max(loIn, hiIn);
            stepAlong = -uy / ux;
        }
        // Over a strip a band's ends move by one step: it reaches from its
        // lesser ends, and holds all through only between its inner ends.
        const double downA = std::min(stepAcross, 0.0), upA = std::max(stepAcross, 0.0);
        const double downB = std::min(stepAlong, 0.0), upB = std::max(stepAlong, 0.0);
        touchA = fromOut + downA, touchB = toOut + upA, touchC = fromOutL + downB, touchD = toOutL + upB;
        holdA = fromIn + upA, holdB = toIn + downA, holdC = fromInL + upB, holdD = toInL + downB;

        // The rectangle's corners: A + a u + c n, n = (-uy, ux).
        const double acrossY = half * std::abs(ux), acrossX = half * std::abs(uy);
        const double startY = ay + std::min(-before * uy, (length + after) * uy);
        const double endY = ay + std::max(-before * uy, (length + after) * uy);
        const double startX = ax + std::min(-before * ux, (length + after) * ux);
        const double endX = ax + std::max(-before * ux, (length + after) * ux);
        touchTop = ToCell(std::floor(startY - acrossY - kSlack));
        touchEnd = ToCell(std::ceil(endY + acrossY + kSlack));
        left = ToCell(std::floor(startX - acrossX - kSlack));
        right = ToCell(std::floor(endX + acrossX + kSlack));
        // Whole cells lie within the stroke's own rows, joins left out.
        holdTop = ToCell(std::ceil(ay + std::min(0.0, length * uy) - acrossY + kSlack));
        holdEnd = ToCell(std::floor(ay + std::max(0.0, length * uy) + acrossY - kSlack));
    }
};

// The cells of the tile columns [x0, x1) that meet (lo, hi); an end on a
// cell boundary may take one cell more. None when from > to.
inline void TouchedCells(double lo, double hi, int x0, int x1, int& from, int& to) noexcept
{
    if (lo < hi && hi > x0 && lo < x1) {
        from = static_cast<int>(std::max(lo, double(x0)));
        to = static_cast<int>(std::min(hi, x1 - 0.5));
    } else {
        from = 1, to = 0;
    }
}

// The cells of the tile columns [x0, x1) inside [lo, hi]; an end on a cell
// boundary may leave one cell out.
inline void HeldCells(double lo, double hi, int x0, int x1, int& from, int& to) noexcept
{
    if (hi - lo >= 1 && hi > x0 && lo < x1) {
        from = static_cast<int>(std::max(lo, x0 - 1.0)) + 1;
        to = static_cast<int>(std::min(hi, double(x1))) - 1;
    } else {
        from = 1, to = 0;
    }
}

// Tests and covers, in one tile, the cuts sorted into it, last drawn
// first; marks in `shown` those that show in it.
void SettleTile(CoverTiles& tiles, std::size_t tile, std::span<const Cut> cuts, std::span<std::uint8_t> shown)
{
    const int tx = static_cast<int>(tile % static_cast<std::size_t>(tiles.across())) * CoverTiles::kSide;
    const int ty = static_cast<int>(tile / static_cast<std::size_t>(tiles.across())) * CoverTiles::kSide;
    const int tx1 = std::min(tx + CoverTiles::kSide, tiles.width()), ty1 = std::min(ty + CoverTiles::kSide, tiles.height());
    constexpr int kBlock = CoverTiles::kBlock;
    for (const Cut& c : cuts) {
        const int top = std::max(c.touchTop, ty), end = std::min(c.touchEnd, ty1);
        // First by blocks: over the strip of a block row, the stroke reaches
        // as far as its rows' ends move in seven more rows. Only the block
        // rows where some block is not full are then looked at cell by cell.
        const double downA = 7 * std::min(c.stepAcross, 0.0), upA = 7 * std::max(c.stepAcross, 0.0);
        const double downB = 7 * std::min(c.stepAlong, 0.0), upB = 7 * std::max(c.stepAlong, 0.0);
        bool hidden = true;
        for (int by = (top - ty) / kBlock; by * kBlock + ty < end && hidden; ++by) {
            const int y = by * kBlock + ty;
            int from, to;
            TouchedCells(std::max(c.touchA + downA + y * c.stepAcross, c.touchC + downB + y * c.stepAlong),
                         std::min(c.touchB + upA + y * c.stepAcross, c.touchD + upB + y * c.stepAlong), tx, tx1, from, to);
            if (from > to)
                continue;
            const std::uint32_t want = (~std::uint32_t{0} << ((from - tx) / kBlock)) &
                                       (~std::uint32_t{0} >> (31 - (to - tx) / kBlock));
            if ((tiles.fullBlocks(tile, by) & want) == want)
                continue;
            for (int row = std::max(y, top), rowEnd = std::min(y + kBlock, end); row < rowEnd && hidden; ++row) {
                TouchedCells(std::max(c.touchA + row * c.stepAcross, c.touchC + row * c.stepAlong),
                             std::min(c.touchB + row * c.stepAcross, c.touchD + row * c.stepAlong), tx, tx1, from, to);
                hidden = from > to || CoverTiles::Covered(tiles.row(tile, row - ty), from - tx, to - tx);
            }
        }
        if (hidden)
            continue; // what it holds here is covered already
        shown[c.index] = 1;
        int left = tx1, right = tx - 1;
        const int holdTop = std::max(c.holdTop, ty), holdEnd = std::min(c.holdEnd, ty1);
        for (int y = holdTop; y < holdEnd; ++y) {
            int from, to;
            HeldCells(std::max(c.holdA + y * c.stepAcross, c.holdC + y * c.stepAlong),
                      std::min(c.holdB + y * c.stepAcross, c.holdD + y * c.stepAlong), tx, tx1, from, to);
            if (from <= to) {
                CoverTiles::Cover(tiles.row(tile, y - ty), from - tx, to - tx);
                left = std::min(left, from);
                right = std::max(right, to);
            }
        }
        if (left <= right)
            for (int by = (holdTop - ty) / kBlock; by * kBlock + ty < holdEnd && by < CoverTiles::kBlocks; ++by)
                tiles.updateFullBlocks(tile, by, (left - tx) >> 6, (right - tx) >> 6);
    }
}

// Settles the segments that reach one band of tile rows: takes them last
// to first, a chunk at a time, sorts each chunk into the band's tiles and
// lets each tile settle its share in that order. Tiles do not meet, so every
// segment meets each tile as all the segments after it left it; and bands
// do not meet, so they can be settled at the same time.
class BandSettler {
public:
    BandSettler(CoverTiles& tiles, int firstTileRow, int endTileRow, const StrokePen& pen, double scale)
        : tiles_(tiles), pen_(pen), firstRow_(firstTileRow * CoverTiles::kSide),
          endRow_(std::min(endTileRow * CoverTiles::kSide, tiles.height())),
          firstTile_(static_cast<std::size_t>(firstTileRow) * static_cast<std::size_t>(tiles.across())),
          endTile_(static_cast<std::size_t>(endTileRow) * static_cast<std::size_t>(tiles.across())), scale_(scale)
    {
    }

    // One flag per drawn segment, counted from the last: shown in this band.
    std::vector<std::uint8_t> settle(const PageStrokes& page)
    {
        std::vector<std::uint8_t> shown;
        cuts_.reserve(kChunk);
        std::size_t fromEnd = 0, chunkStart = 0;
        ForEachDrawnSegmentBackwards(page, [&](const DrawnSegment& s) {
            const std::size_t at = fromEnd++;
            // The rows the stroke may reach, with its joins.
            const double reach = (StrokePen::widthOf(s.penWidth) + 2.0) * scale_;
            const double top = std::min(s.y0, s.y1) * scale_ - reach;
            const double bottom = (std::max(s.y0, s.y1) + 1.0) * scale_ + reach;
            if (bottom < firstRow_ || top > endRow_)
                return;
            if (cuts_.empty())
                chunkStart = at;
            cuts_.emplace_back(s, pen_, scale_, static_cast<std::uint32_t>(at - chunkStart));
            if (cuts_.size() == kChunk)
                settleChunk(shown, chunkStart);
        });
        settleChunk(shown, chunkStart);
        shown.resize(fromEnd, 0);
        return shown;
    }

private:
    void settleChunk(std::vector<std::uint8_t>& shown, std::size_t chunkStart)
    {
        if (cuts_.empty())
            return;
        shown.resize(chunkStart + cuts_.back().index + 1, 0);
        const std::span<std::uint8_t> chunkShown(shown.data() + chunkStart, cuts_.back().index + 1);
        starts_.assign(endTile_ - firstTile_ + 1, 0);
        for (const Cut& c : cuts_)
            if (forEachTile(c, [&](std::size_t t) { ++starts_[t + 1]; }))
                chunkShown[c.index] = 1; // it reaches off the page, where nothing covers it
        for (std::size_t t = 0; t + 1 < starts_.size(); ++t)
            starts_[t + 1] += starts_[t];
        // Each tile's cuts side by side, in the chunk's order.
        sorted_.resize(starts_.back(), cuts_.front());
        next_.assign(starts_.begin(), starts_.end() - 1);
        for (const Cut& c : cuts_)
            forEachTile(c, [&](std::size_t t) { sorted_[next_[t]++] = c; });
        for (std::size_t t = 0; t + 1 < starts_.size(); ++t)
            SettleTile(tiles_, firstTile_ + t, std::span<const Cut>(sorted_).subspan(starts_[t], starts_[t + 1] - starts_[t]),
                       chunkShown);
        cuts_.clear();
    }

    // Calls use(tile - first tile) for every tile of the band that the
    // cut's box reaches; true when the box reaches off the grid.
    template <class Use> bool forEachTile(const Cut& c, Use&& use) const
    {
        const bool off = c.left < 0 || c.touchTop < 0 || c.right >= tiles_.width() || c.touchEnd > tiles_.height();
        const int l = std::clamp(c.left, 0, tiles_.width() - 1) / CoverTiles::kSide;
        const int r = std::clamp(c.right, 0, tiles_.width() - 1) / CoverTiles::kSide;
        const int t = std::clamp(c.touchTop, firstRow_, endRow_ - 1) / CoverTiles::kSide;
        const int b = std::clamp(c.touchEnd - 1, firstRow_, endRow_ - 1) / CoverTiles::kSide;
        if (c.touchEnd > firstRow_ && c.touchTop < endRow_)
            for (int y = t; y <= b; ++y)
                for (int x = l; x <= r; ++x)
                    use(static_cast<std::size_t>(y) * static_cast<std::size_t>(tiles_.across()) + static_cast<std::size_t>(x) -
                        firstTile_);
        return off;
    }

    CoverTiles& tiles_;
    StrokePen pen_;
    int firstRow_, endRow_;
    std::size_t firstTile_, endTile_;
    double scale_;
    std::vector<Cut> cuts_, sorted_;
    std::vector<std::size_t> starts_, next_;
};

// Points from which the search pays.
constexpr std::size_t kHiddenSearchFrom = std::size_t{1} << 17;

} // namespace

bool HiddenSearchPays(const PageStrokes& page)
{
    std::size_t points = 0;
    for (const StrokeItem& item : page)
        points += item.points.size();
    return points >= kHiddenSearchFrom;
}

std::vector<bool> HiddenSegments(const PageStrokes& page, int width, int height, const StrokePen& pen)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    const double scale = CellsPerPixelFor(page, width, height);
    CoverTiles tiles(static_cast<int>(std::ceil(width * scale)), static_cast<int>(std::ceil(height * scale)));

    // Bands of tile rows, one a thread, settled side by side.
    const int bands = std::max(std::min(WorkerThreads(), tiles.down()), 1);
    std::vector<std::vector<std::uint8_t>> shown(static_cast<std::size_t>(bands));
    RunJobs(bands, [&](std::int64_t band) {
        const auto b = static_cast<int>(band);
        BandSettler settler(tiles, b * tiles.down() / bands, (b + 1) * tiles.down() / bands, pen, scale);
        shown[static_cast<std::size_t>(band)] = settler.settle(page);
    });

    // Hidden where no band shows it; the flags count from the last segment.
    const std::size_t count = shown.front().size();
    std::vector<bool> hidden(count);
    for (std::size_t i = 0; i < count; ++i) {
        bool anywhere = false;
        for (const auto& band : shown)
            anywhere = anywhere || band[i] != 0;
        hidden[count - 1 - i] = !anywhere;
    }
    return hidden;
}

} // namespace gyr
