// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/GearPicture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gyr {
namespace {

// How strongly each pixel is covered, collected from every shape before
// any is blended, so that crossings are not blended twice.
class Coverage {
public:
    // Only the picture's size is kept. Cells are appended as shapes produce them, so one pixel can
    // appear many times until merged().
    explicit Coverage(const PixelBuffer& picture) : width_(picture.width()), height_(picture.height()) {}

    void add(long x, long y, double alpha)
    {
        // The test `!(alpha > 0)` also drops NaN, and pixels off the picture are dropped. Cover
        // above 1 is capped at 1.
        if (!(alpha > 0) || x < 0 || y < 0 || x >= width_ || y >= height_)
            return;
        // Row-major index into the picture's pixels.
        const auto index = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
        cells_.emplace_back(index, static_cast<float>(std::min(alpha, 1.0)));
    }

    // Each pixel once, with its strongest cover.
    std::vector<std::pair<std::size_t, float>> merged()
    {
        // Sorting by index brings the entries of one pixel together, and the maximum rather than
        // the sum is kept, so crossing lines do not darken each other.
        std::sort(cells_.begin(), cells_.end());
        std::vector<std::pair<std::size_t, float>> out;
        for (const auto& cell : cells_) {
            if (!out.empty() && out.back().first == cell.first)
                out.back().second = std::max(out.back().second, cell.second);
            else
                out.push_back(cell);
        }
        return out;
    }

    // Rows of the picture from a to b, both included, clipped.
    std::pair<long, long> rows(double a, double b) const { return clip(a, b, height_); }
    std::pair<long, long> columns(double a, double b) const { return clip(a, b, width_); }

private:
    static std::pair<long, long> clip(double a, double b, int size)
    {
        // The range is widened to whole pixels and held to -1..size, where -1 and size lie off the
        // picture and are rejected by add(). For example, a = -3.2, b = 5.1 and size 4 give -1..4.
        const double lo = std::max(std::floor(a), -1.0);
        const double hi = std::min(std::ceil(b), static_cast<double>(size));
        return {static_cast<long>(lo), static_cast<long>(hi)};
    }

    int width_;
    int height_;
    std::vector<std::pair<std::size_t, float>> cells_;
};

// Cover of a pixel whose centre lies `distance` from a line's middle.
double Cover(double halfWidth, double distance) { return std::clamp(halfWidth + 0.5 - distance, 0.0, 1.0); }

bool Finite(RealPoint p, double size = 0) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(size); }

// A circle's line: only the pixels of its band in each row are visited.
void Ring(Coverage& cover, RealPoint c, double radius, double halfWidth, double alpha)
{
    if (!Finite(c, radius))
        return;
    // The band runs half a line width plus half a pixel of anti-aliasing either side of the
    // radius.
    const double outer = radius + halfWidth + 0.5;
    const double inner = radius - halfWidth - 0.5;
    const auto [top, bottom] = cover.rows(c.y - outer, c.y + outer);
    for (long y = top; y <= bottom; ++y) {
        const double dy = static_cast<double>(y) - c.y;
        const double reach = outer * outer - dy * dy;
        // Rows beyond the outer circle have no pixels of the band.
        if (reach < 0)
            continue;
        const double far = std::sqrt(reach);
        // Where the inner circle does not reach this row, near is 0 and each side spans to the
        // centre column. The two sides then overlap, and merged() removes the duplicates.
        const double near = inner > 0 && inner * inner > dy * dy ? std::sqrt(inner * inner - dy * dy) : 0.0;
        for (const double side : {-1.0, 1.0}) {
            const double a = c.x + side * near, b = c.x + side * far;
            const auto [left, right] = cover.columns(std::min(a, b) - 1, std::max(a, b) + 1);
            for (long x = left; x <= right; ++x) {
                const double d = std::hypot(static_cast<double>(x) - c.x, dy);
                // Cover is 1 within the half width and fades to 0 over one pixel beyond it. With
                // half width 0.5, a pixel 0.5 from the radius gets 0.5.
                cover.add(x, y, alpha * Cover(halfWidth, std::fabs(d - radius)));
            }
        }
    }
}

void Disc(Coverage& cover, RealPoint c, double radius, double alpha)
{
    if (!Finite(c, radius))
        return;
    const auto [top, bottom] = cover.rows(c.y - radius - 1, c.y + radius + 1);
    const auto [left, right] = cover.columns(c.x - radius - 1, c.x + radius + 1);
    for (long y = top; y <= bottom; ++y)
        for (long x = left; x <= right; ++x) {
            const double d = std::hypot(static_cast<double>(x) - c.x, static_cast<double>(y) - c.y);
            // Full cover within radius - 0.5 and none beyond radius + 0.5.
            cover.add(x, y, alpha * std::clamp(radius + 0.5 - d, 0.0, 1.0));
        }
}

double DistanceToSegment(double px, double py, RealPoint a, RealPoint b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // s is the projection onto the segment, clamped to its ends. A zero-length segment measures
    // the distance to a.
    const double s = length2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(px - (a.x + s * dx), py - (a.y + s * dy));
}

// A straight line: along its longer axis, a few pixels across.
void Segment(Coverage& cover, RealPoint a, RealPoint b, double halfWidth, double alpha)
{
    if (!Finite(a) || !Finite(b))
        return;
    // The loop walks the longer axis one pixel at a time, so a steep line gets one row per step
    // rather than gaps.
    const bool steep = std::fabs(b.y - a.y) > std::fabs(b.x - a.x);
    const double across = halfWidth + 1.5;
    const auto major = [&](RealPoint p) { return steep ? p.y : p.x; };
    const auto minor = [&](RealPoint p) { return steep ? p.x : p.y; };
    const double m0 = std::min(major(a), major(b)) - across, m1 = std::max(major(a), major(b)) + across;
    const auto [first, last] = steep ? cover.rows(m0, m1) : cover.columns(m0, m1);
    const double span = major(b) - major(a);
    for (long m = first; m <= last; ++m) {
        // When both ends share a major coordinate, every pixel is measured from a's side.
        const double s = span != 0 ? std::clamp((static_cast<double>(m) - major(a)) / span, 0.0, 1.0) : 0.0;
        const double centre = minor(a) + s * (minor(b) - minor(a));
        const auto [lo, hi] = steep ? cover.columns(centre - across, centre + across)
                                    : cover.rows(centre - across, centre + across);
        for (long n = lo; n <= hi; ++n) {
            const double px = static_cast<double>(steep ? n : m), py = static_cast<double>(steep ? m : n);
            cover.add(static_cast<long>(px), static_cast<long>(py),
                      alpha * Cover(halfWidth, DistanceToSegment(px, py, a, b)));
        }
    }
}

RealPoint Along(RealPoint c, double angle, double distance)
{
    return {c.x + std::cos(angle) * distance, c.y + std::sin(angle) * distance};
}

// The pitch circle, a mark inwards for each tooth (every few teeth where
// marks would lie closer than a few line widths) and the centre.
void Gear(Coverage& cover, const GearPlace& gear, const GearStyle& style)
{
    const double half = style.unit / 2;
    // The absolute value makes a negative radius draw the same circle.
    const double radius = std::fabs(gear.radius);
    if (!Finite(gear.centre, radius) || !std::isfinite(gear.turn))
        return;
    Ring(cover, gear.centre, radius, half, style.opacity);
    Disc(cover, gear.centre, 1.5 * style.unit, style.opacity);
    // No tooth marks when there are no teeth, or when the circle is under four line widths.
    if (gear.teeth <= 0 || radius < 4 * style.unit)
        return;
    const double pitch = 2 * std::numbers::pi * radius / gear.teeth;
    // Marks go on every `every`-th tooth so that they stand at least three line widths apart. With
    // radius 100, 110 teeth and a unit of 1, the pitch is about 5.71, so every = 1; with radius 50
    // and 300 teeth, the pitch is about 1.05, so every = 3.
    const int every = static_cast<int>(std::ceil(3 * style.unit / pitch));
    // The mark is 0.6 of the space it covers, held to 2..5 line widths: 3.43 pixels in the first
    // example above.
    const double mark = std::clamp(0.6 * pitch * every, 2 * style.unit, 5 * style.unit);
    for (int tooth = 0; tooth < gear.teeth; tooth += every) {
        const double angle = gear.turn + 2 * std::numbers::pi * tooth / gear.teeth;
        Segment(cover, Along(gear.centre, angle, radius), Along(gear.centre, angle, radius - mark), half,
                style.opacity);
    }
}

std::uint32_t Blend(std::uint32_t under, Colour over, float alpha)
{
    // Alpha is set opaque, and each colour channel moves from under towards over by alpha. For
    // example, 0 under 200 at 0.6 gives 120.
    std::uint32_t out = 0xFF000000u;
    for (const int shift : {16, 8, 0}) {
        const double a = (under >> shift) & 0xFFu, b = (over >> shift) & 0xFFu;
        out |= static_cast<std::uint32_t>(std::lrint(a + (b - a) * alpha)) << shift;
    }
    return out;
}

} // namespace

GearStyle GearStyleFor(std::int32_t bgIndex, int height)
{
    GearStyle style;
    style.colour = bgIndex == 0 ? 0xC8C8C8 : 0x505050;
    // Unit is height / 600 rounded, at least 1: height 600 gives 1, 900 gives 2 and 1800 gives 3.
    style.unit = std::max(1.0, std::floor(height / 600.0 + 0.5));
    return style;
}

GearPicture::GearPicture(PixelBuffer& picture, const GearTrain& train, const GearStyle& style) : picture_(picture)
{
    // Every shape is collected before any pixel changes, so each pixel is blended once.
    Coverage cover(picture);
    for (const GearPlace* gear : {&train.g1, &train.g2, &train.g3})
        Gear(cover, *gear, style);
    const double half = style.unit / 2;
    // G2's spoke shows its turn where its teeth are too small to see.
    Segment(cover, train.g2.centre, Along(train.g2.centre, train.g2.turn, std::fabs(train.g2.radius)), half,
            style.opacity);
    Segment(cover, train.g3.centre, train.pen, half, style.opacity);
    // The pen's ring and dot use opacity 1, not the style's.
    Ring(cover, train.pen, 3 * style.unit, half, 1.0);
    Disc(cover, train.pen, 1.2 * style.unit, 1.0);

    std::uint32_t* pixels = picture.data();
    const auto cells = cover.merged();
    covered_.reserve(cells.size());
    // Each pixel's value before blending is saved so remove() can put it back. merged() lists each
    // index once, so no saved value is already blended.
    for (const auto& [index, alpha] : cells) {
        covered_.emplace_back(index, pixels[index]);
        pixels[index] = Blend(pixels[index], style.colour, alpha);
    }
}

void GearPicture::remove()
{
    std::uint32_t* pixels = picture_.data();
    // covered_ is cleared afterwards, so a later call, such as the destructor's after an explicit
    // one, changes nothing.
    for (const auto& [index, before] : covered_)
        pixels[index] = before;
    covered_.clear();
}

} // namespace gyr
