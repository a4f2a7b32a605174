// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws one picture and writes it in its format: the dispatch from a format
// to its writer. A new format adds its entry to Formats.cpp and its writer
// here.

#include "cli/Formats.h"
#include "cli/Progress.h"
#include "cli/Render.h"
#include "output/PictureSize.h"
#include "render/DrawFigure.h"
#include "render/FastTracer.h"
#include "render/FigureSettings.h"
#include "surface/PixelBuffer.h"

#include <string>

namespace gyr::cli {

struct PictureJob {
    const FigureSettings& figure;
    PictureSize size;
    std::int32_t background = 0;
    int bmpDepth = 24;
    std::int32_t penWidth = 0;        // the figure's pen; 0: the window's
    PictureFormat format = PictureFormat::Bmp;
    Compression compression = Compression::Default;  // of PNG and WebP
    std::string title;                // of vector documents
    std::string settings;             // the picture's settings text, which it holds (SettingsJson.h)
    std::string label;                // of progress lines
    const RenderServices& services;
    Progress& progress;
    FastTraceStats* stats = nullptr;  // filled when given
};

// Draws the figure on the surface as the window's Save does: slow factor
// as the settings say, legend included, the pen as wide as the job says.
void DrawPicture(Surface& surface, const PictureJob& job);
// The same with another tracer, for callers that watch the figure traced.
void DrawPicture(Surface& surface, const PictureJob& job, const CurveTracer& tracer);

// Draws the job's picture on a new picture, white as the window's Save
// makes it.
PixelBuffer DrawPixelPicture(const PictureJob& job);

// Draws the job's picture and writes it into out.
void WritePicture(const PictureJob& job, ByteSink& out);

// The job with other settings and another progress label.
PictureJob WithFigure(const PictureJob& job, const FigureSettings& figure, std::string label);

} // namespace gyr::cli
