// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws a whole picture on a surface: background, traced curve, legend.

#include "render/FastTracer.h"
#include "render/Figure.h"
#include "render/FigureControls.h"
#include "surface/Surface.h"

#include <cstdint>
#include <functional>

namespace gyr {

// Draws the curve of a prepared figure: steps 0 … N, reading the colour
// position from the controls. A tracer that reports what it did holds where
// the report goes (FastTracerWith).
using CurveTracer = std::function<void(const Figure& fig, Surface& surface, const FigureControls& controls)>;

// The plain step-by-step loop: the reference every faster tracer must match.
// TraceFast (FastTracer.h) draws the same picture much faster and is the
// tracer every command uses.
void TraceReference(const Figure& fig, Surface& surface, const FigureControls& controls);

// The background colour of a background index: black for 0, white for 1.
Colour BackgroundColour(std::int32_t bgIndex);

// The colour of the legend's text: white less the background colour.
Colour LegendTextColour(std::int32_t bgIndex);

// Reads the settings in the drawing's order, fills the background, prepares
// the figure and hands it to the tracer. Any failure leaves what was drawn
// so far on the surface and propagates.
void DrawFigureOn(Surface& surface, std::int32_t width, std::int32_t height, std::int32_t bgIndex,
                  const FigureControls& controls, const CurveTracer& tracer = TraceFast);

// The same with settings held as plain values.
void DrawFigureOn(Surface& surface, std::int32_t width, std::int32_t height, std::int32_t bgIndex,
                  const FigureSettings& settings, const CurveTracer& tracer = TraceFast);

} // namespace gyr
