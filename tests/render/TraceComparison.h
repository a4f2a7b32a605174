#pragma once
// Runs a figure through two tracers on recording surfaces and reduces each
// recording to what shows: the move to the first point, the points that
// differ from the pen's position with their pen colours, and the surface's
// pen colour and position at the end (or at the error).

#include "render/DrawFigure.h"

#include "surface/RecordedSurface.h"

#include <exception>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace gyr::test {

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

inline VisibleTrace Record(const FigureControls& settings, int width, int height, CurveTracer tracer)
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

} // namespace gyr::test
