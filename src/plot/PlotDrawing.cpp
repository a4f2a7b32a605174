// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/PlotDrawing.h"

#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <optional>

namespace gyr {
namespace {

// The tallest picture the figure is traced on.
constexpr int kMostTraceHeight = 32767;

// Starts inverted, so it stays empty until the first add, and any point then sets all four sides.
struct Box {
    double left = std::numeric_limits<double>::max(), top = left;
    double right = std::numeric_limits<double>::lowest(), bottom = right;
    void add(double x, double y)
    {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    bool empty() const { return left > right; }
};

// Scales the drawing's box to fit inside the margins and centres it.
void LayOut(PlotDrawing& d, const Box& box)
{
    // Sets a scale from trace units to millimetres and an offset, so that the box's centre lands
    // on the paper's centre.
    const PlotPaper& paper = d.paper;
    const double roomX = paper.width - 2 * paper.margin, roomY = paper.height - 2 * paper.margin;
    const double width = box.right - box.left, height = box.bottom - box.top;
    // A box of a single point or of no points gets one plotter unit per trace unit.
    d.scale = kMmPerPlotterUnit;
    // An axis with no extent sets no limit. For example, room 190 × 277 mm and a box 400 × 300
    // give min(0.475, 0.923) = 0.475.
    if (width > 0 || height > 0)
        d.scale = std::min(width > 0 ? roomX / width : std::numeric_limits<double>::max(),
                           height > 0 ? roomY / height : std::numeric_limits<double>::max());
    d.offsetX = paper.width / 2 - d.scale * (box.left + box.right) / 2;
    d.offsetY = paper.height / 2 - d.scale * (box.top + box.bottom) / 2;
}

// The runs of each pen, in the order the pens are first needed.
std::vector<PenLayer> LayersOf(const TracedStrokes& traced, bool singlePen)
{
    // layerOf maps each colour to its layer by linear search. Layers come in the order of each
    // colour's first run.
    std::vector<PenLayer> layers;
    std::vector<std::pair<Colour, std::size_t>> layerOf;
    for (std::uint32_t r = 0; r < traced.runs().size(); ++r) {
        const Colour colour = traced.runs()[r].colour;
        std::size_t layer = 0;
        // With a single pen, only the first run opens a layer, which takes that run's colour.
        // Every later run skips this block and falls into layer 0.
        if (!singlePen || layers.empty()) {
            const auto found = std::find_if(layerOf.begin(), layerOf.end(), [&](const auto& e) { return e.first == colour; });
            if (singlePen || found == layerOf.end()) {
                layer = layers.size();
                layers.push_back({colour, {}, {}});
                layerOf.emplace_back(colour, layer);
            } else {
                layer = found->second;
            }
        }
        // Runs keep their traced order within a layer, each as an unreversed stroke.
        layers[layer].strokes.push_back({r, false});
    }
    return layers;
}

// A polyline is a range of count strokes starting at first in layer_.strokes. Both joins rewrite
// the layer in place.
class LayerJoiner {
public:
    LayerJoiner(const PlotDrawing& d, PenLayer& layer) : d_(d), layer_(layer) {}

    // Strokes as traced, each joined to the one before where it starts
    // where that one ended.
    void joinAsTraced()
    {
        const auto& runs = d_.traced.runs();
        for (std::uint32_t s = 0; s < layer_.strokes.size(); ++s) {
            const TracedRun& run = runs[layer_.strokes[s].run];
            // Consecutive strokes of the layer join only when they share a point index. Strokes at
            // equal coordinates but different indices stay apart here.
            const bool goesOn = s > 0 && runs[layer_.strokes[s - 1].run].last == run.first;
            if (goesOn)
                ++layer_.polylines.back().count;
            else
                layer_.polylines.push_back({s, 1});
        }
    }

    // Polylines joined wherever one ends where another starts or ends.
    void joinWhereTheyMeet()
    {
        const std::size_t count = layer_.polylines.size();
        // Sorted by key and then by end number, so lower_bound finds every end at a point, and the
        // lowest-numbered one wins.
        std::vector<std::pair<std::uint64_t, std::uint32_t>> ends;
        ends.reserve(2 * count);
        for (std::uint32_t p = 0; p < count; ++p) {
            ends.emplace_back(Key(endPoint(p, false)), 2 * p);
            ends.emplace_back(Key(endPoint(p, true)), 2 * p + 1);
        }
        std::sort(ends.begin(), ends.end());
        std::vector<bool> used(count, false);
        const auto unusedAt = [&](PiecePoint at) -> std::int64_t {
            const std::uint64_t key = Key(at);
            auto it = std::lower_bound(ends.begin(), ends.end(), std::make_pair(key, std::uint32_t{0}));
            for (; it != ends.end() && it->first == key; ++it)
                if (!used[it->second / 2])
                    return it->second;
            return -1;
        };

        std::vector<PenStroke> strokes;
        std::vector<PenPolyline> polylines;
        std::deque<std::pair<std::uint32_t, bool>> chain;
        for (std::uint32_t p = 0; p < count; ++p) {
            if (used[p])
                continue;
            used[p] = true;
            chain.assign(1, {p, false});
            // Grows the chain forwards from p's last point. A polyline starting there follows as
            // it is; one ending there follows reversed. The walk continues from its far end and
            // stops at a point with no unused end, including p's own start on a loop.
            for (PiecePoint at = endPoint(p, true);;) {
                const std::int64_t e = unusedAt(at);
                if (e < 0)
                    break;
                const auto other = static_cast<std::uint32_t>(e / 2);
                const bool reversed = e % 2 == 1;  // it ends here: drawn backwards
                used[other] = true;
                chain.emplace_back(other, reversed);
                at = endPoint(other, !reversed);
            }
            // Grows the chain backwards from p's first point. A polyline ending there goes before
            // it as it is; one starting there goes before it reversed. The walk continues from its
            // far end.
            for (PiecePoint at = endPoint(p, false);;) {
                const std::int64_t e = unusedAt(at);
                if (e < 0)
                    break;
                const auto other = static_cast<std::uint32_t>(e / 2);
                const bool reversed = e % 2 == 0;  // it starts here: drawn backwards before
                used[other] = true;
                chain.emplace_front(other, reversed);
                at = endPoint(other, reversed);
            }
            const auto first = static_cast<std::uint32_t>(strokes.size());
            // Writes each polyline's strokes into the new list in chain order. The whole chain
            // becomes one polyline.
            for (const auto& [polyline, reversed] : chain)
                append(polyline, reversed, strokes);
            polylines.push_back({first, static_cast<std::uint32_t>(strokes.size() - first)});
        }
        layer_.strokes = std::move(strokes);
        layer_.polylines = std::move(polylines);
    }

    // The first or last point of polyline p.
    PiecePoint endPoint(std::uint32_t p, bool last) const
    {
        const PenPolyline& polyline = layer_.polylines[p];
        const PenStroke& stroke = layer_.strokes[last ? polyline.first + polyline.count - 1 : polyline.first];
        const TracedRun& run = d_.traced.runs()[stroke.run];
        return d_.traced.points()[last != stroke.reversed ? run.last : run.first];
    }

private:
    // Points meet only when both coordinates are equal within 32 bits; there is no tolerance.
    static std::uint64_t Key(PiecePoint p)
    {
        return std::uint64_t{static_cast<std::uint32_t>(p.x)} << 32 | static_cast<std::uint32_t>(p.y);
    }

    // Reversing a polyline reverses the order of its strokes and flips each stroke.
    void append(std::uint32_t p, bool reversed, std::vector<PenStroke>& strokes) const
    {
        const PenPolyline& polyline = layer_.polylines[p];
        for (std::uint32_t s = 0; s < polyline.count; ++s) {
            const PenStroke& stroke = layer_.strokes[reversed ? polyline.first + polyline.count - 1 - s : polyline.first + s];
            strokes.push_back({stroke.run, stroke.reversed != reversed});
        }
    }

    const PlotDrawing& d_;
    PenLayer& layer_;
};

// Sums the distance from the pen to each polyline's first point. It leaves at on the last point
// drawn, so the sum carries over from one layer to the next. A polyline with no points leaves the
// pen where it was.
double PenUpTravel(const PlotDrawing& d, const PenLayer& layer, PlanePoint& at)
{
    double travel = 0;
    for (const PenPolyline& polyline : layer.polylines) {
        bool first = true;
        PlanePoint last = at;
        ForEachPolylinePoint(d, layer, polyline, [&](PiecePoint p) {
            last = d.onPaper(p);
            if (first)
                travel += Distance(at, last);
            first = false;
        });
        at = last;
    }
    return travel;
}

// Sums the distances between consecutive points within each polyline, in millimetres on paper.
// Moves between polylines are not counted.
double PenDownLength(const PlotDrawing& d, const PenLayer& layer)
{
    double length = 0;
    for (const PenPolyline& polyline : layer.polylines) {
        std::optional<PlanePoint> before;
        ForEachPolylinePoint(d, layer, polyline, [&](PiecePoint p) {
            const PlanePoint here = d.onPaper(p);
            if (before)
                length += Distance(*before, here);
            before = here;
        });
    }
    return length;
}

// Puts the layer's polylines in nearest-neighbour order from `at`.
void Order(const PlotDrawing& d, PenLayer& layer, LayerJoiner& joiner, PlanePoint& at)
{
    // Endpoints are measured on paper, so the order minimises travel in millimetres.
    std::vector<PolylineEnds> ends;
    ends.reserve(layer.polylines.size());
    for (std::uint32_t p = 0; p < layer.polylines.size(); ++p)
        ends.push_back({d.onPaper(joiner.endPoint(p, false)), d.onPaper(joiner.endPoint(p, true))});
    std::vector<PenStroke> strokes;
    strokes.reserve(layer.strokes.size());
    std::vector<PenPolyline> polylines;
    polylines.reserve(layer.polylines.size());
    for (const OrderedPolyline& o : NearestNeighbourOrder(ends, at)) {
        const PenPolyline& polyline = layer.polylines[o.index];
        const auto first = static_cast<std::uint32_t>(strokes.size());
        for (std::uint32_t s = 0; s < polyline.count; ++s) {
            const PenStroke& stroke = layer.strokes[o.reversed ? polyline.first + polyline.count - 1 - s : polyline.first + s];
            strokes.push_back({stroke.run, stroke.reversed != o.reversed});
        }
        polylines.push_back({first, polyline.count});
        // The pen finishes at the polyline's far end in drawing direction, and the next layer
        // starts from there.
        at = o.reversed ? ends[o.index].start : ends[o.index].end;
    }
    layer.strokes = std::move(strokes);
    layer.polylines = std::move(polylines);
}

} // namespace

// The figure's reach, its square of side 2R, is about 19/21 of the height.
int PlotTraceHeight(const PlotPaper& paper)
{
    // Room in millimetres divided by the unit size gives plotter units. The factor 21/19 lets the
    // figure's reach fill that room. For example, A4 with 10 mm margins gives 190 / 0.025 × 21 /
    // 19 = 8400.
    const double room = std::min(paper.width, paper.height) - 2 * paper.margin;
    const double height = room / kMmPerPlotterUnit * 21.0 / 19.0;
    return static_cast<int>(std::clamp(height, 64.0, static_cast<double>(kMostTraceHeight)));
}

PlotDrawing DrawPlot(const FigureSettings& figure, const PlotSettings& settings, const CurveTracer& tracer,
                     const LegendTextWidth& textWidth)
{
    PlotDrawing d;
    d.paper = settings.paper;
    d.traced = TracedStrokes(settings.legend);
    const int height = PlotTraceHeight(settings.paper);
    // No background: the paper is the ground, and the legend's text black.
    DrawFigureOn(d.traced, height * 4 / 3, height, 1, figure, tracer);

    Box box;
    for (const PiecePoint& p : d.traced.points())
        box.add(p.x, p.y);
    for (const PlacedText& t : d.traced.texts()) {
        // A text is taken as at least half its cell height per character, also when no measure is
        // given.
        const int width = textWidth ? textWidth(t.cellHeight, t.text) : 0;
        box.add(t.x, t.y);
        box.add(t.x + std::max(width, static_cast<int>(t.text.size()) * t.cellHeight / 2), t.y + t.cellHeight);
    }
    LayOut(d, box);

    d.layers = LayersOf(d.traced, settings.singlePen);
    const PlanePoint corner{0, d.paper.height};  // where a plotter's pen starts
    // Two pen positions carry over the layers: one for the traced order and one for the final
    // order.
    PlanePoint asTraced = corner, ordered = corner;
    for (PenLayer& layer : d.layers) {
        LayerJoiner joiner(d, layer);
        joiner.joinAsTraced();
        // Measured before joinWhereTheyMeet, which rewrites the layer.
        d.travel.penUpInTracedOrder += PenUpTravel(d, layer, asTraced);
        joiner.joinWhereTheyMeet();
        Order(d, layer, joiner, ordered);
        d.travel.penDown += PenDownLength(d, layer);
        // Each polyline begins with the pen up, so each one counts as a lift.
        d.travel.penLifts += static_cast<std::int64_t>(layer.polylines.size());
    }
    PlanePoint at = corner;
    // Recomputed over the final layers for the pen-up travel actually drawn.
    for (const PenLayer& layer : d.layers)
        d.travel.penUp += PenUpTravel(d, layer, at);
    return d;
}

std::string_view ColourName(Colour colour)
{
    static constexpr std::array<std::pair<Colour, std::string_view>, 21> kNames = {{
        {0xFF0000, "red"},          {0xFF4400, "vermilion"},  {0xFF8800, "orange"},  {0xFFCC00, "amber"},
        {0xFFFF00, "yellow"},       {0xCCEE00, "lime"},       {0x88DD00, "chartreuse"}, {0x44BB00, "leaf green"},
        {0x00AA00, "green"},        {0x009944, "emerald"},    {0x007788, "teal"},    {0x0044CC, "cobalt"},
        {0x0000FF, "blue"},         {0x4400FF, "ultramarine"}, {0x8800FF, "violet"}, {0xCC00FF, "purple"},
        {0xFF00FF, "magenta"},      {0xFF00CC, "fuchsia"},    {0xFF0088, "rose"},    {0xFF0044, "crimson"},
        {0x000000, "black"},
    }};
    // Only an exact match is named. Any other colour is called "colour".
    for (const auto& [c, name] : kNames)
        if (c == colour)
            return name;
    return "colour";
}

} // namespace gyr
