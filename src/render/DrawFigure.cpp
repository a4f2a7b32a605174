// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/DrawFigure.h"

#include "render/ExtendedMath.h"
#include "render/Legend.h"
#include "render/WheelColor.h"
#include "system/Int32.h"

namespace gyr {

void TraceReference(const Figure& fig, Surface& surface, const FigureControls& controls)
{
    // Steps 0 … N inclusive, so N + 1 points.
    for (std::int64_t i = 0; i <= fig.N; ++i) {
        // The step's colour is set before its point is computed, so a step that fails leaves the
        // pen in that step's colour.
        const std::int32_t band = BandOf(fig, controls.colourPosition(), i);
        surface.setPenColour(WheelColor(band));
        const TracePoint p = ExactPoint(fig, i);
        // Step 0 moves to its point and then draws a zero-length segment there.
        if (i == 0)
            surface.moveTo(p.x, p.y);
        surface.lineTo(p.x, p.y);
    }
}

Colour BackgroundColour(std::int32_t bgIndex)
{
    // The product is kept to its low 24 bits: index 0 gives 0 (black) and index 1 gives 0xFFFFFF
    // (white).
    return static_cast<Colour>(MulWrap(bgIndex, 0xFFFFFF)) & 0xFFFFFFu;
}

Colour LegendTextColour(std::int32_t bgIndex)
{
    // This is 0xFFFFFF less the background's product, so index 0 gives white text and index 1
    // gives black.
    return static_cast<Colour>(Wrap32(std::int64_t{0xFFFFFF} - MulWrap(bgIndex, 0xFFFFFF))) & 0xFFFFFFu;
}

void DrawFigureOn(Surface& surface, std::int32_t width, std::int32_t height, std::int32_t bgIndex,
                  const FigureControls& controls, const CurveTracer& tracer)
{
    Figure fig;
    fig.width = width;
    fig.height = height;
    fig.bgIndex = bgIndex;
    fig.slow = controls.slow();

    const Colour background = BackgroundColour(bgIndex);
    // Only a black background is painted; any other index leaves the surface as it is.
    if (background == kBlack) {
        surface.setPenColour(kBlack);
        surface.setBrushColour(kBlack);
        surface.rectangle(0, 0, width, height);
    }

    // The controls are read after the fill, so a read that fails leaves the fill on the surface.
    fig.g1 = controls.g1();
    fig.g2 = controls.g2();
    fig.g3 = controls.g3();
    fig.cycleCount = controls.cycleCount();

    // For a height of 1050: margin = 50 and c = 525, so R = 475.
    fig.margin = RoundHalfEven(static_cast<long double>(height) * kOneTwentyFirst);
    fig.c = height / 2;

    const std::int32_t place2 = controls.g2Placement();
    const std::int32_t place3 = controls.g3Placement();
    fig.f = ExtentOf(fig.g1, fig.g2, fig.g3, place2, place3);
    // A placement of 0 gives a sign of -1, and a placement of 1 gives +1.
    fig.s2 = AddWrap(MulWrap(2, place2), -1);
    fig.s3 = AddWrap(MulWrap(2, place3), -1);
    fig.srot = AddWrap(MulWrap(2, controls.g3Rotation()), -1);
    fig.k3 = MulWrap(MulWrap(-1, fig.s3), fig.srot);

    fig.R = static_cast<double>(static_cast<long double>(fig.c) - fig.margin);
    // A zero extent f raises here, before anything but the background is drawn.
    fig.r1 = static_cast<double>(CheckedDivide(static_cast<long double>(fig.g1) * fig.R, fig.f));
    fig.r2 = static_cast<double>(CheckedDivide(static_cast<long double>(fig.g2) * fig.R, fig.f));
    fig.A1 = static_cast<double>(static_cast<long double>(fig.s2) * fig.r2 + fig.r1);
    fig.r3 = static_cast<double>(CheckedDivide(static_cast<long double>(fig.g3) * fig.R, fig.f));
    fig.A2 = static_cast<double>(static_cast<long double>(fig.s3) * fig.r3 + fig.r2);

    fig.hole = controls.hole();
    fig.holeMax = controls.holeMax();
    // A holeMax of 0 raises EZeroDivide, or EInvalidOp when hole is also 0.
    fig.p = static_cast<double>(CheckedDivide(fig.hole, fig.holeMax));

    // This is integer division: a width of 2400 gives 2, and any width below 1200 gives 0, which
    // becomes 1.
    surface.setPenWidth(width / 1200);
    if (surface.penWidth() == 0)
        surface.setPenWidth(1);

    fig.colourAngle = controls.colourAngle();
    // This product wraps to 32 bits; cycle count 6 and slow 1 give N = 2160.
    fig.N = MulWrap(MulWrap(fig.cycleCount, fig.slow), 360);

    // A negative N, for example after a wrap, skips the curve, but the legend is still written.
    if (fig.N >= 0)
        tracer(fig, surface, controls);

    WriteLegend(surface, fig, LegendTextColour(bgIndex), controls, controls.legendFont());
}

void DrawFigureOn(Surface& surface, std::int32_t width, std::int32_t height, std::int32_t bgIndex,
                  const FigureSettings& settings, const CurveTracer& tracer)
{
    DrawFigureOn(surface, width, height, bgIndex, SettingsControls(settings), tracer);
}

} // namespace gyr
