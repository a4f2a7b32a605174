// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The options of plotter drawings: what they read, their defaults, and the
// rules they keep with the other options.
#include "cli/Options.h"

#include <gtest/gtest.h>

namespace gyr::cli {
namespace {

using Args = std::vector<std::string>;

// Each case gives the arguments and what they must leave: the format, the paper's width, height
// and margin in millimetres, and the two flags. Without --paper or --margin the paper is 297 × 210
// with a 10 mm margin.
TEST(PlotOptions, PaperMarginPensAndLegendAreReadWithTheirDefaults)
{
    const struct {
        Args args;
        PictureFormat format;
        double width, height, margin;
        bool singlePen, legend;
    } cases[] = {
        {{"--plot", "-o", "a.svg"}, PictureFormat::Svg, 297, 210, 10, false, false},
        {{"--plot", "-o", "a.hpgl"}, PictureFormat::Hpgl, 297, 210, 10, false, false},
        {{"--plot", "-o", "a.PLT"}, PictureFormat::Hpgl, 297, 210, 10, false, false},
        {{"--plot", "--format", "hpgl", "-o", "-"}, PictureFormat::Hpgl, 297, 210, 10, false, false},
        {{"--plot", "--paper", "A5", "-o", "a.svg"}, PictureFormat::Svg, 210, 148, 10, false, false},
        {{"--plot", "--paper", "A3", "--margin", "0", "-o", "a.svg"}, PictureFormat::Svg, 420, 297, 0, false, false},
        {{"--plot", "--paper", "letter", "--margin", "12.5", "-o", "a.svg"}, PictureFormat::Svg, 279.4, 215.9, 12.5, false, false},
        {{"--plot", "--paper", "600x420.25mm", "--single-pen", "-o", "a.svg"}, PictureFormat::Svg, 600, 420.25, 10, true, false},
        {{"--plot", "--plot-legend", "--paper=100x100mm", "-o", "a.svg"}, PictureFormat::Svg, 100, 100, 10, false, true},
        {{"--plot", "--info"}, PictureFormat::Svg, 297, 210, 10, false, false},
    };
    // The format follows the output's extension whatever its case (a.PLT gives HPGL), or --format
    // when -o is -; --info with --plot needs no output at all and keeps SVG.
    for (const auto& c : cases) {
        const ParseResult r = ParseArguments(c.args);
        // A refused case stops here, since its options would not be worth checking.
        ASSERT_TRUE(r.ok()) << ::testing::PrintToString(c.args) << ": " << r.error;
        EXPECT_TRUE(r.options.plot);
        EXPECT_EQ(r.options.format, c.format) << ::testing::PrintToString(c.args);
        const PlotSettings& plot = r.options.plotSettings;
        // letter comes out as 279.4 × 215.9, with the long side first as for the A sizes.
        EXPECT_DOUBLE_EQ(plot.paper.width, c.width) << ::testing::PrintToString(c.args);
        EXPECT_DOUBLE_EQ(plot.paper.height, c.height) << ::testing::PrintToString(c.args);
        EXPECT_DOUBLE_EQ(plot.paper.margin, c.margin) << ::testing::PrintToString(c.args);
        EXPECT_EQ(plot.singlePen, c.singlePen) << ::testing::PrintToString(c.args);
        EXPECT_EQ(plot.legend, c.legend) << ::testing::PrintToString(c.args);
    }
    // Without --plot the flag stays off.
    EXPECT_FALSE(ParseArguments(Args{"-o", "a.svg"}).options.plot);
}

// Every refusal's message is compared whole, so a change of wording must change the expected text.
TEST(PlotOptions, FaultsNameTheOptionAndWhatItAllows)
{
    // Paper names are case-sensitive (a4 is refused), WxH needs the mm unit, each side must lie in
    // 20..10000, and sides go to the hundredth: 420.25 is read, 300.125 is refused.
    const std::string paper = "--paper must be A5, A4, A3, letter or WxHmm (sides 20..10000), got ";
    // The margin is read only as a plain number, so 1e1 is refused although it means 10. It must
    // also leave 10 mm between the two margins: on A4 (210 − 10) / 2 = 100 and on A5 (148 − 10) /
    // 2 = 69, so 100.5 and 69.01 are refused.
    const struct {
        Args args;
        std::string error;
    } cases[] = {
        {{"--plot", "--paper", "A6", "-o", "a.svg"}, paper + "A6"},
        {{"--plot", "--paper", "a4", "-o", "a.svg"}, paper + "a4"},
        {{"--plot", "--paper", "300x200", "-o", "a.svg"}, paper + "300x200"},
        {{"--plot", "--paper", "10x200mm", "-o", "a.svg"}, paper + "10x200mm"},
        {{"--plot", "--paper", "10001x200mm", "-o", "a.svg"}, paper + "10001x200mm"},
        {{"--plot", "--paper", "300.125x200mm", "-o", "a.svg"}, paper + "300.125x200mm"},
        {{"--plot", "--paper", "x200mm", "-o", "a.svg"}, paper + "x200mm"},
        {{"--plot", "--margin", "-1", "-o", "a.svg"}, "--margin must be 0..500, to the hundredth, got -1"},
        {{"--plot", "--margin", "501", "-o", "a.svg"}, "--margin must be 0..500, to the hundredth, got 501"},
        {{"--plot", "--margin", "1e1", "-o", "a.svg"}, "--margin must be 0..500, to the hundredth, got 1e1"},
        {{"--plot", "--margin", "100.5", "-o", "a.svg"},
         "--margin must be at most 100 on a paper of 297x210 mm, which keeps 10 mm inside the margins, got 100.5"},
        {{"--plot", "--paper", "A5", "--margin", "69.01", "-o", "a.svg"},
         "--margin must be at most 69 on a paper of 210x148 mm, which keeps 10 mm inside the margins, got 69.01"},
        {{"--paper", "A3", "-o", "a.svg"}, "--paper needs --plot"},
        {{"--margin", "5", "-o", "a.svg"}, "--margin needs --plot"},
        {{"--plot-legend", "-o", "a.svg"}, "--plot-legend needs --plot"},
        {{"--single-pen", "-o", "a.svg"}, "--single-pen needs --plot"},
        {{"--plot", "--series", "colour"}, "--plot cannot be used with --series: a plotter drawing is one file, written where -o says"},
        {{"--plot", "--animate", "draw", "-o", "a.gif"},
         "--plot cannot be used with --animate: a plotter drawing is one file, written where -o says"},
        {{"--plot", "--size", "640x480", "-o", "a.svg"},
         "--size cannot be used with --plot, which fits the figure to the paper (see --paper)"},
        {{"--plot", "--background", "white", "-o", "a.svg"},
         "--background cannot be used with --plot: a plotter drawing has no background but its paper"},
        {{"--plot", "-o", "a.png"}, "--plot needs svg or hpgl output (-o FILE.svg, FILE.hpgl or FILE.plt, or --format), got png output"},
        {{"--plot", "-o", "a.pdf"}, "--plot needs svg or hpgl output (-o FILE.svg, FILE.hpgl or FILE.plt, or --format), got pdf output"},
        {{"-o", "a.hpgl"}, "hpgl output needs --plot; a still picture is bmp, png, svg or pdf"},
        {{"-o", "-", "--format", "hpgl"}, "hpgl output needs --plot; a still picture is bmp, png, svg or pdf"},
    };
    // Options that only mean something for plotting need --plot; the cases also show which options
    // and formats --plot rules out, and that HPGL is refused without --plot, whether it is chosen
    // by extension or by --format.
    for (const auto& c : cases)
        EXPECT_EQ(ParseArguments(c.args).error, c.error) << ::testing::PrintToString(c.args);
}

} // namespace
} // namespace gyr::cli
