// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/HpglWriter.h"

#include "output/SvgSurface.h"
#include "plot/BufferedText.h"
#include "plot/PlotSvgWriter.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace gyr {
namespace {

// Points per PD instruction: plotters with small buffers take short ones.
constexpr int kPointsPerInstruction = 32;
// HPGL's label terminator (ETX).
constexpr char kEndOfLabel = '\x03';

// Collects HPGL text in a BufferedText and checks its size only after a whole instruction, so the
// sink receives the text in pieces of about a megabyte.
class Instructions {
public:
    explicit Instructions(ByteSink& out) : out_(out) {}
    Instructions& operator<<(std::string_view text)
    {
        out_.text() += text;
        return *this;
    }
    // Writes the point as two plain integers joined by a comma, with no locale and no exponent;
    // for example {1200, -5} becomes "1200,-5". Twenty-four characters hold any long long.
    Instructions& point(PlotterPoint p)
    {
        std::string& text = out_.text();
        char digits[24];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, p.x).ptr);
        text += ',';
        text.append(digits, std::to_chars(digits, digits + sizeof digits, p.y).ptr);
        return *this;
    }
    // Every instruction ends here with ";\n". This is the only place where the buffer may be
    // written out before the final flush.
    void endInstruction()
    {
        out_.text() += ";\n";
        out_.flushWhenFull();
    }
    void flush() { out_.flush(); }

private:
    BufferedText out_;
};

// Labels take printable ASCII only.
std::string LabelText(std::string_view text)
{
    std::string label;
    for (const char c : text)
        label += c >= 0x20 && c < 0x7F ? c : '?';
    return label;
}

// Each placed text takes three instructions: SI for its size, PU to its baseline, and LB with the
// text and the terminator.
void WriteLabels(Instructions& hpgl, const PlotDrawing& d)
{
    for (const PlacedText& t : d.traced.texts()) {
        const SvgFontSize size = SvgFontSizeOf(t.cellHeight);
        // SI takes centimetres: the capital's height, and its width, of
        // which a character takes one and a half.
        const double height = size.em * 0.7 * d.scale / 10;
        // For example, em 20 at scale 0.1 mm gives 20 × 0.7 × 0.1 / 10 = 0.14 cm high. The width
        // is 0.6 × 0.14 = 0.084 cm. Both are rounded to thousandths of a centimetre.
        hpgl << "SI" << NumberText(std::round(height * 0.6 * 1000) / 1000) << "," << NumberText(std::round(height * 1000) / 1000);
        hpgl.endInstruction();
        hpgl << "PU";
        // Moving down by the ascent puts the pen on the baseline, where LB sets the characters.
        hpgl.point(PlotterPointOf(d, d.onPaper({t.x, t.y + size.ascent})));
        hpgl.endInstruction();
        hpgl << "LB" << LabelText(t.text) << std::string_view(&kEndOfLabel, 1);
        hpgl.endInstruction();
    }
}

} // namespace

// Divides millimetres by the unit size and rounds to the nearest unit. y is measured from the
// paper's bottom because plotters count upwards. At 0.025 mm on 297 mm paper, (10, 7) mm becomes
// (400, 11600).
PlotterPoint PlotterPointOf(const PlotDrawing& drawing, PlanePoint onPaper)
{
    return {std::llround(onPaper.x / kMmPerPlotterUnit), std::llround((drawing.paper.height - onPaper.y) / kMmPerPlotterUnit)};
}

void WriteHpgl(ByteSink& out, const PlotDrawing& d)
{
    Instructions hpgl(out);
    hpgl << "IN";
    hpgl.endInstruction();
    // Pen numbers start at 1. SP0 is left for putting the pen away at the end.
    for (std::size_t i = 0; i < d.layers.size(); ++i) {
        const PenLayer& layer = d.layers[i];
        hpgl << "SP" << std::to_string(i + 1);
        hpgl.endInstruction();
        // Labels go out only while the first layer's pen is selected.
        if (i == 0 && !d.traced.texts().empty())
            WriteLabels(hpgl, d);
        for (const PenPolyline& polyline : layer.polylines) {
            // After the PU this holds kPointsPerInstruction, so the next point opens a PD. Later
            // it counts the points of the open PD.
            int inInstruction = -1;  // the start goes with PU
            std::optional<PlotterPoint> last;
            ForEachPolylinePoint(d, layer, polyline, [&](PiecePoint p) {
                const PlotterPoint at = PlotterPointOf(d, d.onPaper(p));
                if (last && at == *last)
                    return;  // two traced points in one plotter unit
                last = at;
                if (inInstruction < 0) {
                    hpgl << "PU";
                    hpgl.point(at);
                    hpgl.endInstruction();
                    inInstruction = kPointsPerInstruction;
                } else {
                    // Point 1 goes with PU. Points 2 to 33 fill one PD of 32 points, which is
                    // ended at once. Point 34 opens the next PD.
                    if (inInstruction == kPointsPerInstruction) {
                        hpgl << "PD";
                        inInstruction = 0;
                    } else {
                        hpgl << ",";
                    }
                    hpgl.point(at);
                    if (++inInstruction == kPointsPerInstruction)
                        hpgl.endInstruction();
                }
            });
            // Ends a PD that is only partly filled. A polyline whose points all round to one unit
            // leaves the count at 32, so it writes only its PU.
            if (inInstruction > 0 && inInstruction < kPointsPerInstruction)
                hpgl.endInstruction();
        }
    }
    // Lifts the pen before it is put away.
    hpgl << "PU";
    hpgl.endInstruction();
    hpgl << "SP0";
    hpgl.endInstruction();
    // Writes the last text, which is under a megabyte and would otherwise stay in the buffer.
    hpgl.flush();
}

} // namespace gyr
