// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/PlotSvgWriter.h"

#include "output/SvgPathData.h"
#include "output/SvgSurface.h"
#include "output/XmlText.h"
#include "plot/BufferedText.h"

#include <charconv>

namespace gyr {
namespace {

// Path data longer than this goes on in another element (SvgPicture.cpp).
constexpr std::size_t kMostPathBytes = std::size_t{1} << 20;

// Streams the SVG through a BufferedText: each piece is appended to its text and flushWhenFull is
// called after every append, so the document is handed to the sink in pieces instead of being
// built whole.
class Document {
public:
    explicit Document(ByteSink& out) : out_(out) {}
    Document& operator<<(std::string_view text)
    {
        out_.text() += text;
        out_.flushWhenFull();
        return *this;
    }
    // WritePlotSvg calls this last so that the text still buffered after the closing tag reaches
    // the sink.
    void flush() { out_.flush(); }

private:
    BufferedText out_;
};

// Writes the low 24 bits of the colour as six hex digits, most significant first; for 0xFF8000 the
// shifts 20, 16, 12, 8, 4 and 0 give "#FF8000".
std::string HexColour(Colour c)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex = "#";
    for (int i = 0; i < 6; ++i)
        hex += kDigits[(c >> (20 - 4 * i)) & 0xFu];
    return hex;
}

// SVG's matrix(a b c d e f) maps (x, y) to (a x + c y + e, b x + d y + f), the same mapping as
// PlotDrawing::onPaper, so the path points can stay in traced pixels.
std::string TransformOf(const PlotDrawing& d)
{
    return "matrix(" + NumberText(d.scale) + " 0 0 " + NumberText(d.scale) + " " + NumberText(d.offsetX) + " " +
           NumberText(d.offsetY) + ")";
}

void WriteLayer(Document& doc, const PlotDrawing& d, const PenLayer& layer, std::size_t number)
{
    const std::string label = std::to_string(number) + " " + std::string(ColourName(layer.colour));
    doc << "<g inkscape:groupmode=\"layer\" id=\"pen" << std::to_string(number) << "\" inkscape:label=\""
        << XmlEscaped(label) << "\">\n";
    // The stroke width sits inside the transform, so it is divided by the scale to come out as
    // kPlotPenWidthMm on the paper; at a scale of 0.025 mm per pixel that is 12.
    doc << "<g fill=\"none\" stroke=\"" << HexColour(layer.colour) << "\" stroke-width=\""
        << NumberText(kPlotPenWidthMm / d.scale) << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" transform=\""
        << TransformOf(d) << "\">\n";
    SvgPathData data;
    std::vector<PiecePoint> points;
    const auto writePath = [&] { doc << "<path d=\"" << data.take() << "\"/>\n"; };
    for (const PenPolyline& polyline : layer.polylines) {
        points.clear();
        ForEachPolylinePoint(d, layer, polyline, [&](PiecePoint p) { points.push_back(p); });
        data.addPolyline(points);
        // The size is checked only after a whole polyline is added, so a polyline is never split
        // between two path elements, and an element can run past the limit by one polyline.
        if (data.size() >= kMostPathBytes)
            writePath();
    }
    // Writes what is left after the last full element; a layer with no polylines gets no path
    // element.
    if (!data.empty())
        writePath();
    doc << "</g>\n</g>\n";
}

void WriteLegend(Document& doc, const PlotDrawing& d)
{
    doc << "<g inkscape:groupmode=\"layer\" id=\"legend\" inkscape:label=\"legend\">\n<g transform=\"" << TransformOf(d)
        << "\" fill=\"#000000\" font-family=\"'Liberation Serif', 'Times New Roman', Tinos, Times, serif\">\n";
    // The legend's text is placed in traced pixels under the same transform. PlacedText gives the
    // top of the text's cell, while an SVG text's y is its baseline, so the ascent is added.
    for (const PlacedText& t : d.traced.texts()) {
        const SvgFontSize size = SvgFontSizeOf(t.cellHeight);
        doc << "<text x=\"" << std::to_string(t.x) << "\" y=\"" << std::to_string(t.y + size.ascent) << "\" font-size=\""
            << NumberText(size.em) << "\" xml:space=\"preserve\">" << XmlEscaped(t.text) << "</text>\n";
    }
    doc << "</g>\n</g>\n";
}

} // namespace

std::string NumberText(double v)
{
    char digits[64];
    // With no format given, to_chars writes the shortest text that reads back as the same double,
    // and 64 characters hold any double.
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    return std::string(digits, end);
}

void WritePlotSvg(ByteSink& out, const PlotDrawing& d, const std::string& title)
{
    Document doc(out);
    doc << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" version=\"1.1\" width=\""
        << NumberText(d.paper.width) << "mm\" height=\"" << NumberText(d.paper.height) << "mm\" viewBox=\"0 0 "
        << NumberText(d.paper.width) << " " << NumberText(d.paper.height) << "\">\n";
    if (!title.empty())
        doc << "<title>" << XmlEscaped(title) << "</title>\n";
    for (std::size_t i = 0; i < d.layers.size(); ++i)
        WriteLayer(doc, d, d.layers[i], i + 1);
    if (!d.traced.texts().empty())
        WriteLegend(doc, d);
    doc << "</svg>\n";
    doc.flush();
}

} // namespace gyr
