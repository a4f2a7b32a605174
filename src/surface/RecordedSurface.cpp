// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/RecordedSurface.h"

#include <limits>

namespace gyr {

// The pen colour is kept as well as recorded, because lineTo stamps each recorded point with the
// pen colour in force.
void RecordedSurface::setPenColour(Colour c)
{
    pen_ = c;
    add(Kind::PenColour, static_cast<int>(c));
}

void RecordedSurface::setPenWidth(int width)
{
    penWidth_ = width;
    add(Kind::PenWidth, width);
}

void RecordedSurface::setBrushColour(Colour c)
{
    brush_ = c;
    add(Kind::BrushColour, static_cast<int>(c));
}

void RecordedSurface::rectangle(int x1, int y1, int x2, int y2) { add(Kind::Rectangle, x1, y1, x2, y2); }

void RecordedSurface::moveTo(int x, int y)
{
    // The inherited position is updated so that currentX() and currentY() answer as on any
    // surface. The MoveTo op makes replay move the target too.
    SurfaceState::moveTo(x, y);
    add(Kind::MoveTo, x, y);
}

// Consecutive lines join the run the last operation holds.
void RecordedSurface::addPoint(const PathPoint& p)
{
    // A new Path op starts when the last op is not a Path, or when its count a has reached
    // INT_MAX; otherwise the point joins that run. For example, setPenColour then two lineTo calls
    // give the ops [PenColour, Path a=1] and then a=2, with both points in points_. So every Path
    // op counts at least one point.
    if (ops_.empty() || ops_.back().kind != Kind::Path || ops_.back().a == std::numeric_limits<int>::max())
        add(Kind::Path);
    points_.push_back(p);
    ++ops_.back().a;
}

void RecordedSurface::lineTo(int x, int y)
{
    // No MoveTo is recorded: the run's point carries the end, and the current pen colour becomes
    // the point's colour.
    SurfaceState::moveTo(x, y);
    addPoint({x, y, pen_});
}

void RecordedSurface::drawPath(std::span<const PathPoint> points)
{
    if (points.empty())
        return;
    for (const PathPoint& p : points)
        addPoint(p);
    // No PenColour op is recorded here, since each point holds its own colour. Only pen_ follows
    // the last point, as Surface::drawPath leaves the pen of the target that replays the run.
    pen_ = points.back().colour;
    SurfaceState::moveTo(points.back().x, points.back().y);
}

void RecordedSurface::setFont(const FontSpec& font)
{
    font_ = font;
    // Every call appends a copy, even one equal to an earlier font, and the op refers to it by
    // index. For example, the third setFont stores index 2.
    fonts_.push_back(font);
    add(Kind::Font, static_cast<int>(fonts_.size() - 1));
}

void RecordedSurface::textOut(int x, int y, std::string_view text)
{
    texts_.emplace_back(text);
    add(Kind::Text, x, y, static_cast<int>(texts_.size() - 1));
}

std::size_t RecordedSurface::firstPointOf(std::size_t op) const noexcept
{
    // Path points are stored back to back in op order, so the first point of op is the sum of the
    // counts of the Path ops before it. For example, the ops [Path 3, PenColour, Path 2,
    // Rectangle] give firstPointOf(3) = 5. The cost is linear in op.
    std::size_t first = 0;
    for (std::size_t i = 0; i < op && i < ops_.size(); ++i)
        if (ops_[i].kind == Kind::Path)
            first += static_cast<std::size_t>(ops_[i].a);
    return first;
}

void RecordedSurface::replay(Surface& target) const { replay(target, 0, ops_.size()); }

namespace {

// Follows what drawing leaves behind - pen, brush, font and position -
// without drawing.
class DrawingState final : public SurfaceState {
public:
    void rectangle(int, int, int, int) override {}
    // Only the position changes, since nothing is painted.
    void lineTo(int x, int y) override { moveTo(x, y); }
    void drawPath(std::span<const PathPoint> points) override
    {
        if (points.empty())
            return;
        // The state a run leaves: the last point's colour as pen and its end as position, as the
        // default drawPath leaves them.
        setPenColour(points.back().colour);
        moveTo(points.back().x, points.back().y);
    }
    void textOut(int, int, std::string_view) override {}

    void applyTo(Surface& target) const
    {
        // Every part of the state is set, defaults included, so the target starts where a full
        // replay up to first would leave it.
        target.setPenWidth(penWidth_);
        target.setPenColour(pen_);
        target.setBrushColour(brush_);
        target.setFont(font_);
        target.moveTo(x_, y_);
    }
};

} // namespace

void RecordedSurface::replayFrom(Surface& target, std::size_t first) const
{
    DrawingState state;
    // The operations before first run on a surface that paints nothing and only follows the state.
    replay(state, 0, first);
    state.applyTo(target);
    replay(target, first, ops_.size());
}

void RecordedSurface::replay(Surface& target, std::size_t first, std::size_t last) const
{
    // A last past the end is clamped; when first >= last, nothing is drawn.
    last = std::min(last, ops_.size());
    // The point index is needed because a range starting mid-recording must skip the points of
    // earlier runs.
    std::size_t point = firstPointOf(first);
    for (std::size_t i = first; i < last; ++i) {
        const Op& op = ops_[i];
        switch (op.kind) {
        case Kind::PenColour: target.setPenColour(static_cast<Colour>(op.a)); break;
        case Kind::PenWidth: target.setPenWidth(op.a); break;
        case Kind::BrushColour: target.setBrushColour(static_cast<Colour>(op.a)); break;
        case Kind::Rectangle: target.rectangle(op.a, op.b, op.c, op.d); break;
        case Kind::MoveTo: target.moveTo(op.a, op.b); break;
        case Kind::Path: {
            const auto count = static_cast<std::size_t>(op.a);
            target.drawPath(std::span<const PathPoint>(points_).subspan(point, count));
            point += count;
            break;
        }
        case Kind::Font: target.setFont(fonts_[static_cast<std::size_t>(op.a)]); break;
        case Kind::Text: target.textOut(op.a, op.b, texts_[static_cast<std::size_t>(op.c)]); break;
        }
    }
}

std::size_t RecordedSurface::firstText() const noexcept
{
    for (std::size_t i = 0; i < ops_.size(); ++i)
        if (ops_[i].kind == Kind::Text)
            return i;
    return ops_.size();
}

std::size_t RecordedSurface::bytes() const noexcept
{
    // Capacities are counted, not sizes, so the total is the memory allocated rather than the
    // memory used.
    std::size_t n = ops_.capacity() * sizeof(Op) + points_.capacity() * sizeof(PathPoint) +
                    fonts_.capacity() * sizeof(FontSpec) + texts_.capacity() * sizeof(std::string);
    for (const FontSpec& f : fonts_)
        n += f.face.capacity();
    for (const std::string& t : texts_)
        n += t.capacity();
    return n;
}

std::vector<SurfaceOp> RecordedSurface::operations() const
{
    std::vector<SurfaceOp> out;
    // Each point yields one LineTo, plus a PenColour only where the colour changes, so this
    // reservation is a lower bound.
    out.reserve(ops_.size() + points_.size());
    // These starting values match SurfaceState's, so a run drawn before any PenColour op is
    // compared with the pen a fresh surface has.
    Colour pen = kBlack;
    Colour brush = kWhite;
    int fontHeight = 0;
    std::size_t point = 0;
    for (const Op& op : ops_) {
        switch (op.kind) {
        case Kind::PenColour:
            pen = static_cast<Colour>(op.a);
            out.push_back({SurfaceOp::PenColour, op.a});
            break;
        case Kind::PenWidth: out.push_back({SurfaceOp::PenWidth, op.a}); break;
        case Kind::BrushColour:
            brush = static_cast<Colour>(op.a);
            out.push_back({SurfaceOp::BrushColour, op.a});
            break;
        case Kind::Rectangle: out.push_back({SurfaceOp::Rectangle, op.a, op.b, op.c, op.d}); break;
        case Kind::MoveTo: out.push_back({SurfaceOp::MoveTo, op.a, op.b}); break;
        case Kind::Path:
            // As drawPath draws a run: the pen colour set where it changes,
            // then a line to each point.
            for (int k = 0; k < op.a; ++k, ++point) {
                const PathPoint& p = points_[point];
                if (p.colour != pen) {
                    pen = p.colour;
                    out.push_back({SurfaceOp::PenColour, static_cast<int>(pen)});
                }
                out.push_back({SurfaceOp::LineTo, p.x, p.y, static_cast<int>(pen)});
            }
            break;
        case Kind::Font: {
            const FontSpec& font = fonts_[static_cast<std::size_t>(op.a)];
            fontHeight = font.height;
            out.push_back({SurfaceOp::Font, font.height, static_cast<int>(font.colour), font.charset, 0, font.face});
            break;
        }
        case Kind::Text:
            // Text carries the brush colour and font height in force, since the op itself stores
            // only position and index.
            out.push_back({SurfaceOp::Text, op.a, op.b, static_cast<int>(brush), fontHeight,
                           texts_[static_cast<std::size_t>(op.c)]});
            break;
        }
    }
    return out;
}

std::vector<SurfaceOp> RecordedSurface::lines() const
{
    std::vector<SurfaceOp> out;
    out.reserve(points_.size());
    // The temporary from operations() lives through the loop, so its LineTo entries can be moved
    // out.
    for (SurfaceOp& op : operations())
        if (op.kind == SurfaceOp::LineTo)
            out.push_back(std::move(op));
    return out;
}

PageStrokes RecordedSurface::strokes(std::size_t first, std::size_t last) const
{
    last = std::min(last, ops_.size());
    PageStrokes out;
    // The state as drawing reaches `first`.
    Colour pen = kBlack, brush = kWhite;
    int width = 1, x = 0, y = 0;
    std::size_t point = 0;
    bool runOpen = false; // the last item's lines may go on
    // Ops before first are walked too, so items inside the range get the pen, brush, width and
    // start position in force.
    for (std::size_t i = 0; i < last; ++i) {
        const Op& op = ops_[i];
        const bool inside = i >= first;
        switch (op.kind) {
        case Kind::PenColour: pen = static_cast<Colour>(op.a); break;
        case Kind::BrushColour: brush = static_cast<Colour>(op.a); break;
        case Kind::PenWidth:
            width = op.a;
            runOpen = false;
            break;
        case Kind::MoveTo:
            x = op.a;
            y = op.b;
            runOpen = false;
            break;
        case Kind::Rectangle:
            if (inside)
                out.push_back({StrokeItem::Rectangle, width, op.a, op.b, op.c, op.d, pen, brush, {}});
            runOpen = false;
            break;
        case Kind::Path: {
            const auto count = static_cast<std::size_t>(op.a);
            if (inside) {
                // Points of consecutive runs lie next to each other.
                if (runOpen)
                    out.back().points = {out.back().points.data(), out.back().points.size() + count};
                else
                    out.push_back({StrokeItem::Lines, width, x, y, 0, 0, pen, brush,
                                   std::span<const PathPoint>(points_).subspan(point, count)});
                runOpen = true;
            }
            // Every Path op holds at least one point, so this index is valid. The state follows
            // the run even outside the range.
            const PathPoint& lastPoint = points_[point + count - 1];
            x = lastPoint.x;
            y = lastPoint.y;
            pen = lastPoint.colour;
            point += count;
            break;
        }
        case Kind::Text: runOpen = false; break;
        case Kind::Font: break;
        }
    }
    return out;
}

void RecordedSurface::clear()
{
    // A printed page can be hundreds of megabytes: give the memory back.
    ops_ = {};
    points_ = {};
    fonts_ = {};
    texts_ = {};
    // The state goes back to SurfaceState's starting values, so a page recorded after clear starts
    // like a new one.
    pen_ = kBlack;
    penWidth_ = 1;
    brush_ = kWhite;
    font_ = {};
    x_ = 0;
    y_ = 0;
}

} // namespace gyr
