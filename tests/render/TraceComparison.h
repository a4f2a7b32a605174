// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a figure through two tracers on recording surfaces and reduces each
// recording to what shows: the move to the first point, the points that
// differ from the pen's position with their pen colours, and the surface's
// pen colour and position at the end (or at the error). Or on pixel
// surfaces, keeping the finished picture.

#include "render/DrawFigure.h"
#include "render/FastTracer.h"

#include "surface/PixelBuffer.h"
#include "surface/RecordedSurface.h"

#include <exception>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace gyr::test {

// Many small chunks on three workers, so that even small figures cross
// chunk boundaries on several threads.
inline constexpr FastTraceOptions kInSmallChunks{.workers = 3, .chunkSteps = 700};
// A pixel surface drawn in three layers whatever the figure's size.
inline constexpr FastTraceOptions kInLayers{.workers = 3, .layeredFrom = 1};
// A pixel surface drawn in bands of seven rows on three threads whatever
// the picture's size.
inline constexpr FastTraceOptions kInBands{.workers = 3, .layeredFrom = 1, .bandedFrom = 1, .bandRows = 7};

// The fast tracer with these options, what it did landing in stats.
inline CurveTracer FastTracerInto(FastTraceStats& stats, FastTraceOptions options = {})
{
    options.stats = &stats;
    return FastTracerWith(options);
}

struct VisibleTrace {
    std::vector<SurfaceOp> moves;      // move-to operations
    std::vector<PathPoint> path;       // points that move the pen
    Colour finalPen = 0;
    int finalX = 0, finalY = 0;
    std::string error;                 // type of the error raised, if any

    bool operator==(const VisibleTrace& o) const
    {
        if (moves.size() != o.moves.size())
            return false;
        for (std::size_t k = 0; k < moves.size(); ++k)
            if (moves[k].a != o.moves[k].a || moves[k].b != o.moves[k].b)
                return false;
        return path == o.path && finalPen == o.finalPen && finalX == o.finalX && finalY == o.finalY &&
               error == o.error;
    }
};

inline VisibleTrace Record(const FigureSettings& settings, int width, int height, const CurveTracer& tracer)
{
    RecordedSurface surface;
    VisibleTrace trace;
    try {
        DrawFigureOn(surface, width, height, 0, settings, tracer);
    } catch (const std::exception& e) {
        trace.error = typeid(e).name();
    }
    int x = 0, y = 0;
    for (const SurfaceOp& op : surface.operations()) {
        if (op.kind == SurfaceOp::MoveTo) {
            trace.moves.push_back(op);
            x = op.a, y = op.b;
        } else if (op.kind == SurfaceOp::LineTo && (op.a != x || op.b != y)) {
            trace.path.push_back({op.a, op.b, static_cast<Colour>(op.c)});
            x = op.a, y = op.b;
        }
    }
    trace.finalPen = surface.penColour();
    trace.finalX = x;
    trace.finalY = y;
    return trace;
}

// Where two traces first part, for a readable failure message.
inline std::string FirstDifference(const VisibleTrace& a, const VisibleTrace& b)
{
    const std::size_t n = std::min(a.path.size(), b.path.size());
    for (std::size_t k = 0; k < n; ++k)
        if (!(a.path[k] == b.path[k]))
            return "path point " + std::to_string(k) + ": (" + std::to_string(a.path[k].x) + "," +
                   std::to_string(a.path[k].y) + " #" + std::to_string(a.path[k].colour) + ") vs (" +
                   std::to_string(b.path[k].x) + "," + std::to_string(b.path[k].y) + " #" +
                   std::to_string(b.path[k].colour) + ")";
    if (a.path.size() != b.path.size())
        return "path lengths " + std::to_string(a.path.size()) + " vs " + std::to_string(b.path.size());
    return "ends: pen " + std::to_string(a.finalPen) + " vs " + std::to_string(b.finalPen) + ", position (" +
           std::to_string(a.finalX) + "," + std::to_string(a.finalY) + ") vs (" + std::to_string(b.finalX) + "," +
           std::to_string(b.finalY) + "), error '" + a.error + "' vs '" + b.error + "'";
}

// The picture with the surface's pen and position at the end, and the type
// of the error raised, if any.
struct FinishedPicture {
    std::vector<std::uint32_t> pixels;
    Colour pen = 0;
    int x = 0, y = 0;
    std::string error;
    bool operator==(const FinishedPicture&) const = default;
};

inline FinishedPicture DrawPicture(const FigureSettings& settings, int width, int height, int bgIndex,
                                   const CurveTracer& tracer, const std::vector<PixelRect>& excluded = {})
{
    PixelBuffer buffer(width, height, kWhite);
    PixelSurface surface(buffer);
    surface.setExcluded(excluded);
    FinishedPicture picture;
    try {
        DrawFigureOn(surface, width, height, bgIndex, settings, tracer);
    } catch (const std::exception& e) {
        picture.error = typeid(e).name();
    }
    picture.pixels.assign(buffer.data(), buffer.data() + static_cast<std::size_t>(width) * height);
    picture.pen = surface.penColour();
    picture.x = surface.currentX();
    picture.y = surface.currentY();
    return picture;
}

// The figure as the drawing prepares it for its tracer.
inline Figure Prepared(const FigureSettings& settings, int height)
{
    Figure captured;
    RecordedSurface surface;
    DrawFigureOn(surface, 100, height, 1, settings,
                 [&captured](const Figure& fig, Surface&, const FigureControls&) { captured = fig; });
    return captured;
}

} // namespace gyr::test
