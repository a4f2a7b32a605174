// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A surface that writes what is drawn on it as an SVG document: the new
// picture's canvas, filled rectangles, one path element per run of
// consecutive segments in one colour and pen width, and text elements
// placed where the pixel picture puts the text.

#include "output/ByteSink.h"
#include "surface/SurfaceState.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace gyr {

// The width in pixels of a line of text in a font, when the caller can
// measure it; the cells behind the text are then filled and the text is
// fitted to that width.
using TextWidth = std::function<int(const FontSpec& font, std::string_view text)>;

// The legend face's vertical metrics ("Times New Roman", and its metric
// twin Liberation Serif), in font units per em: a positive font height is
// the cell, ascent plus descent.
struct SerifMetrics {
    static constexpr int kUnitsPerEm = 2048;
    static constexpr int kAscent = 1825;
    static constexpr int kDescent = 443;
};

// A font height as SVG takes it: the em size and the baseline below the
// top of the cell, in pixels.
struct SvgFontSize {
    double em = 0;
    int ascent = 0;
    int cellHeight = 0;
};
SvgFontSize SvgFontSizeOf(int fontHeight);

class SvgSurface final : public SurfaceState {
public:
    // Starts the document on out: width × height pixels on a canvas of
    // that colour (a new picture is white), with its title and its
    // settings text (HeldSettings.h) where given.
    SvgSurface(ByteSink& out, int width, int height, Colour canvas = kWhite, TextWidth textWidth = {},
               std::string_view title = {}, std::string_view settings = {});
    SvgSurface(const SvgSurface&) = delete;
    SvgSurface& operator=(const SvgSurface&) = delete;

    void rectangle(int x1, int y1, int x2, int y2) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void drawPath(std::span<const PathPoint> points) override;
    void textOut(int x, int y, std::string_view text) override;

    // One path element of stroked subpaths (SvgPathData) in one colour,
    // among the paths of its pen width: square ends, or flat ones where the
    // data has moved the ends of whole runs out itself.
    void strokePath(Colour colour, int penWidth, bool flatEnds, std::string_view data);

    // Elements written so far.
    std::size_t elements() const noexcept { return elements_; }

    // Ends the document and hands the last bytes to the sink. Nothing may
    // be drawn afterwards.
    void finish();

private:
    void lineToPoint(int x, int y);
    void startRun();
    void openGroup(int width);
    void closeRun();
    void closeGroup();
    void flushIfFull();
    void flush();

    ByteSink& out_;
    TextWidth textWidth_;
    std::string buffer_;
    bool runOpen_ = false;
    Colour runColour_ = kBlack;
    int groupWidth_ = 0;  // pen width of the open group of paths; 0: none open
    bool finished_ = false;
    std::size_t elements_ = 0;
};

} // namespace gyr
