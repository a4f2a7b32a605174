// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tracer every drawing uses: the same points, bands and pixels as the
// plain step-by-step loop, and the same pen colour, position and errors at
// the end, much faster. Step 0 runs exactly as in the plain loop. The other
// steps are computed in blocks the fast way (FastTracePlan; exactly where a
// coordinate lies near a rounding half), on worker threads for large
// figures, and drawn in step order: on the calling thread, chunk by chunk,
// or - for a large figure on a pixel surface - in parallel layers laid over
// the picture in order, or for a picture too large for layers in bands of
// rows (LayeredTrace.h). Repeated points, whose segments
// have zero length and paint nothing, are not drawn. On a pixel surface a
// step near a half whose segments surely pass the picture by keeps its fast
// point: those segments paint nothing either way, which lets figures whose
// pen swings far beyond the picture (values typed far outside the
// controls' ranges) be drawn the fast way too. A trace that is called off
// (FastTraceOptions::stop) leaves the segments of the steps it drew in
// order: in layers, those of the parts before the first one unfinished.

#include "render/Figure.h"
#include "render/FigureControls.h"
#include "render/PointBox.h"
#include "surface/Surface.h"

#include <atomic>
#include <cstdint>

namespace gyr {

// What a fast trace did, for tests and measurements.
struct FastTraceStats {
    bool fastWay = false;         // false: every step was computed exactly
    std::int64_t exactSteps = 0;  // steps recomputed exactly near a half
    std::int64_t pathPoints = 0;  // points drawn after step 0
    bool layered = false;         // drawn in parallel layers
    bool banded = false;          // drawn in bands of rows
    // With measureBox, the box of the points of steps 0 … N as drawn. It is
    // the box of the exact points (exactBox) unless some point lay where no segment to or
    // from it could paint the picture: a point near a rounding half there
    // keeps its fast place, a pixel off at most.
    PointBox box;
    bool exactBox = false;
};

// How far a trace is, in steps, for a progress display: written by the
// tracer's threads as they go, read from any thread. A picture drawn in
// bands traces its steps once per band, and counts each time.
struct TraceProgress {
    std::atomic<std::int64_t> done{0};
    std::atomic<std::int64_t> total{0};
};

struct FastTraceOptions {
    int workers = 0;                // worker threads; 0: one per processor
    std::int64_t chunkSteps = 0;    // steps per chunk; 0: chosen from N
    bool exactOnly = false;         // compute every step exactly
    std::int64_t layeredFrom = 0;   // steps from which a pixel surface is
                                    // drawn in layers; 0: the default
    std::int64_t bandedFrom = 0;    // picture bytes from which a pixel
                                    // surface is drawn in bands of rows;
                                    // 0: the default
    int bandRows = 0;               // rows per band; 0: chosen from the
                                    // picture's width
    double boundSlack = 0;          // pixels added to the fast way's error
                                    // bound, which only makes it more
                                    // careful (for tests)
    FastTraceStats* stats = nullptr;  // filled when given
    // Fill stats->box: a pass over every point, which costs a figure of
    // many steps a third of its time, so only --info asks for it.
    bool measureBox = false;
    // Once set, from any thread, the trace stops within a few milliseconds
    // and raises EAbort, leaving what it drew in step order so far.
    const std::atomic<bool>* stop = nullptr;
    TraceProgress* progress = nullptr;  // counted when given
};

void TraceFastWith(const Figure& fig, Surface& surface, const FigureControls& controls,
                   const FastTraceOptions& options);

// The default tracer of DrawFigureOn.
void TraceFast(const Figure& fig, Surface& surface, const FigureControls& controls);

// The fast tracer with these options, as a tracer DrawFigureOn takes: for
// callers that want its statistics (options.stats) or choose its threads.
inline auto FastTracerWith(FastTraceOptions options)
{
    return [options](const Figure& fig, Surface& surface, const FigureControls& controls) {
        TraceFastWith(fig, surface, controls, options);
    };
}

} // namespace gyr
