// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScalableIcon.h"

#include "output/ByteSink.h"
#include "output/SvgSurface.h"
#include "render/ProgramPictures.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

namespace gyr {
namespace {

// The figure is drawn at this many units to the icon's unit, so that its
// whole-unit points and pen are finer than the icon's pixels.
constexpr int kFigureScale = 4;
constexpr int kOutlinePointsPerTooth = 40;

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string HexColour(Colour colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour & 0xFFFFFFu));
    return text;
}

// The plate's edge, or its face's, as a closed path.
using EdgeRadius = double (*)(const IconLayout&, double);
std::string PlateOutline(const IconLayout& layout, EdgeRadius edgeRadius)
{
    std::string d = "M";
    constexpr int points = kIconTeeth * kOutlinePointsPerTooth;
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * std::numbers::pi * i / points;
        const double r = edgeRadius(layout, angle);
        d += Number(layout.centre + r * std::cos(angle)) + ' ' + Number(layout.centre + r * std::sin(angle)) + ' ';
    }
    d.back() = 'Z';
    return d;
}

// The figure's document, nested in the icon's without its XML declaration.
std::string FigureDocument(int box, int penWidth)
{
    VectorSink sink;
    SvgSurface svg(sink, box, box, kIconPlate);
    DrawIconFigureOn(svg, box, penWidth);
    svg.finish();
    std::string text(sink.bytes().begin(), sink.bytes().end());
    if (!text.starts_with("<?xml"))
        throw std::logic_error("the SVG surface wrote no XML declaration");
    return text.substr(text.find('\n') + 1);
}

} // namespace

std::string ScalableIcon(int size, std::string_view title)
{
    const IconLayout layout = IconLayoutOf(size);
    const std::string side = std::to_string(size);
    const int box = static_cast<int>(std::lround(layout.figureBox * kFigureScale));
    const double corner = layout.centre - box / (2.0 * kFigureScale);
    const int penWidth = std::max(1, static_cast<int>(std::lround(layout.penWidth * kFigureScale)));

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                      side + "\" height=\"" + side + "\" viewBox=\"0 0 " + side + ' ' + side + "\">\n";
    if (!title.empty())
        svg += "<title>" + std::string(title) + "</title>\n";
    // The figure's square ground is the plate's colour; the clip keeps it
    // inside the plate's rim.
    svg += "<defs><clipPath id=\"face\"><circle cx=\"" + Number(layout.centre) + "\" cy=\"" + Number(layout.centre) +
           "\" r=\"" + Number(layout.rootRadius - layout.rimWidth) + "\"/></clipPath></defs>\n";
    svg += "<path fill=\"" + HexColour(kIconRim) + "\" d=\"" + PlateOutline(layout, PlateRadiusAt) + "\"/>\n";
    svg += "<path fill=\"" + HexColour(kIconPlate) + "\" d=\"" + PlateOutline(layout, PlateFaceRadiusAt) + "\"/>\n";
    svg += "<g clip-path=\"url(#face)\">\n<g transform=\"translate(" + Number(corner) + ' ' + Number(corner) +
           ") scale(" + Number(1.0 / kFigureScale) + ")\">\n";
    svg += FigureDocument(box, penWidth);
    svg += "</g>\n</g>\n</svg>\n";
    return svg;
}

} // namespace gyr
