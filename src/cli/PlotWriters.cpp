// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PlotWriters.h"

#include "plot/HpglWriter.h"
#include "plot/PlotSvgWriter.h"
#include "render/FigureControls.h"

namespace gyr::cli {

PlotSummary WritePlot(const PictureJob& job, const PlotSettings& settings, ByteSink* out)
{
    job.progress.stage(job.label + ": tracing");
    LegendTextWidth textWidth;
    if (job.services.textWidth)
        textWidth = [&](int cellHeight, std::string_view text) {
            FontSpec font = FigureControls::LegendBaseFont();
            font.height = cellHeight;
            return job.services.textWidth(font, text);
        };
    const PlotDrawing drawing = DrawPlot(job.figure, settings, FastTracerWith({.stats = job.stats}), textWidth);
    if (out) {
        job.progress.stage(job.label + ": writing");
        if (job.format == PictureFormat::Hpgl)
            WriteHpgl(*out, drawing);
        else
            WritePlotSvg(*out, drawing, job.title);
    }
    return {settings.paper, drawing.layers.size(), drawing.travel};
}

// Each traced point once (8 bytes) and each run (12 bytes), twice over
// while the strokes are joined and ordered.
std::uint64_t PlotBytes(const FigureSettings& figure)
{
    const std::uint64_t points = static_cast<std::uint64_t>(std::max(figure.cycleCount, 0)) *
                                     static_cast<std::uint64_t>(std::max(figure.slow, 0)) * 360 + 1;
    return points * 2 * (8 + 12);
}

} // namespace gyr::cli
