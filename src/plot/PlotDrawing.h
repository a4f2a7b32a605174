// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A figure as a pen plotter draws it: the traced curve on a paper, scaled
// to fit inside the margins and centred, one pen per wheel colour (or one
// pen for all), each pen's strokes joined where they meet into polylines
// and put in the order that keeps the pen's travel short. The pen's path is
// the traced curve point for point: the figure is traced on a picture
// whose pixels are about one plotter unit (0.025 mm), and its points are
// only scaled and moved onto the paper.

#include "plot/PenOrder.h"
#include "plot/TracedStrokes.h"
#include "render/DrawFigure.h"
#include "render/FigureSettings.h"

#include <functional>
#include <string>
#include <vector>

namespace gyr {

// Millimetres per plotter unit (HPGL).
inline constexpr double kMmPerPlotterUnit = 0.025;

struct PlotPaper {
    double width = 297, height = 210;  // mm: A4 landscape
    double margin = 10;                // mm on every side
};

struct PlotSettings {
    PlotPaper paper;
    bool singlePen = false;  // all colours in one layer, in drawing order
    bool legend = false;     // the legend's text beside the figure
};

// One stroke of a polyline: a traced run, drawn forwards or backwards.
struct PenStroke {
    std::uint32_t run = 0;
    bool reversed = false;
};

// A polyline: strokes first … first + count - 1 of its layer, each
// starting where the one before ended.
struct PenPolyline {
    std::uint32_t first = 0, count = 0;
};

struct PenLayer {
    Colour colour = kBlack;  // of its pen; the first colour drawn for a single pen
    std::vector<PenStroke> strokes;
    std::vector<PenPolyline> polylines;  // in drawing order
};

// What the pen does, in millimetres.
struct PlotTravel {
    double penDown = 0;             // length drawn
    double penUp = 0;               // travel between polylines, from the paper's corner
    double penUpInTracedOrder = 0;  // the same, were the strokes drawn as traced
    std::int64_t penLifts = 0;      // polylines drawn
};

struct PlotDrawing {
    PlotPaper paper;
    TracedStrokes traced{false};
    std::vector<PenLayer> layers;  // in the order the pens are needed
    // From traced pixels to the paper, in mm from its top-left corner:
    // (scale x + offsetX, scale y + offsetY).
    double scale = 1, offsetX = 0, offsetY = 0;
    PlotTravel travel;

    PlanePoint onPaper(PiecePoint p) const { return {scale * p.x + offsetX, scale * p.y + offsetY}; }
};

// The height of the picture the figure is traced on for a paper: its
// reach is about one pixel per plotter unit across the room inside the
// margins.
int PlotTraceHeight(const PlotPaper& paper);

// The width of a line of legend text in traced pixels, or 0 when unknown.
using LegendTextWidth = std::function<int(int cellHeight, std::string_view text)>;

// Traces the figure with the tracer and lays it out. The paper must leave
// room inside its margins.
PlotDrawing DrawPlot(const FigureSettings& figure, const PlotSettings& settings, const CurveTracer& tracer,
                     const LegendTextWidth& textWidth = {});

// Calls visit(PiecePoint) for the points of a polyline in drawing order.
template <class Visit> void ForEachPolylinePoint(const PlotDrawing& drawing, const PenLayer& layer, const PenPolyline& polyline, Visit&& visit)
{
    const std::vector<PiecePoint>& points = drawing.traced.points();
    for (std::uint32_t s = 0; s < polyline.count; ++s) {
        const PenStroke& stroke = layer.strokes[polyline.first + s];
        const TracedRun& run = drawing.traced.runs()[stroke.run];
        // Each stroke after the first starts where the one before ended.
        const std::uint32_t skip = s == 0 ? 0 : 1;
        if (!stroke.reversed)
            for (std::uint32_t i = run.first + skip; i <= run.last; ++i)
                visit(points[i]);
        else
            for (std::uint32_t i = run.last - skip + 1; i-- > run.first;)
                visit(points[i]);
    }
}

// The wheel colour's name, as layers are labelled: "red", "orange" …
std::string_view ColourName(Colour colour);

} // namespace gyr
