// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SVG and PDF pictures opened by real renderers (librsvg's rsvg-convert,
// poppler's pdftoppm) and laid over the pixel picture of the same settings.

#include "tools/RenderProgram.h"

#include "render/Legend.h"

#include "support/PngFile.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gyr {
namespace {

using Args = std::vector<std::string>;

int ChannelDistance(Colour a, Colour b)
{
    int most = 0;
    for (const int shift : {16, 8, 0})
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

// How the figure of a vector raster agrees with the pixel picture's: the
// share of the pixel picture's curve pixels that find their colour (each
// channel within kColourTolerance) within one pixel in the raster, and the
// share of the raster's strong ink that lies within one pixel of a curve
// pixel.
constexpr int kColourTolerance = 128;

struct Agreement {
    double curveFound = 0;
    double inkOnCurve = 0;
};

Agreement FigureAgreement(const PixelBuffer& pixels, const PixelBuffer& raster, Colour background, int legendLeft)
{
    long curve = 0, found = 0, ink = 0, onCurve = 0;
    const auto near = [&](int x, int y, auto&& test) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (pixels.contains(x + dx, y + dy) && test(x + dx, y + dy))
                    return true;
        return false;
    };
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < legendLeft; ++x) {
            const Colour c = pixels.at(x, y);
            if (c != background) {
                ++curve;
                found += near(x, y, [&](int u, int v) { return ChannelDistance(raster.at(u, v), c) <= kColourTolerance; });
            }
            if (ChannelDistance(raster.at(x, y), background) > 128) {
                ++ink;
                onCurve += near(x, y, [&](int u, int v) { return pixels.at(u, v) != background; });
            }
        }
    return {static_cast<double>(found) / static_cast<double>(std::max(curve, 1L)),
            static_cast<double>(onCurve) / static_cast<double>(std::max(ink, 1L))};
}

struct InkBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// Where the text of one legend line put strong ink.
InkBox LegendInk(const PixelBuffer& p, Colour background, int left, int top, int height)
{
    InkBox box;
    for (int y = top; y < top + height && y < p.height(); ++y)
        for (int x = left; x < p.width(); ++x)
            if (ChannelDistance(p.at(x, y), background) > 128) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

struct VectorCase {
    const char* name;
    Args settings;
    int width, height;
    Colour background;
};

const VectorCase kCases[] = {
    {"default settings", {}, 800, 600, kBlack},
    {"sample 15 on white", {"--sample", "15", "--background", "white", "--size", "640x480"}, 640, 480, kWhite},
    {"sample 0, a pen of two pixels", {"--sample", "0", "--size", "2400x1800"}, 2400, 1800, kBlack},
    // Enough points for the PDF to leave out the segments that later ones
    // cover.
    {"sample 10 at slow factor 4", {"--sample", "10", "--slow", "4"}, 800, 600, kBlack},
};

class VectorPicture : public ::testing::TestWithParam<std::string> {
protected:
    // The pixel picture and the vector picture rasterised, both as pictures.
    std::pair<PixelBuffer, PixelBuffer> drawBoth(const VectorCase& c)
    {
        Args args = c.settings;
        args.insert(args.end(), {"-o", dir / "pixels.png"});
        EXPECT_EQ(test::RunRender(args).status, 0);
        const std::string format = GetParam();
        args = c.settings;
        args.insert(args.end(), {"-o", dir / ("vector." + format)});
        const test::ChildResult drawn = test::RunRender(args);
        EXPECT_EQ(drawn.status, 0) << drawn.err;
        const test::ChildResult raster =
            format == "svg" ? test::RunChild("/usr/bin/rsvg-convert", {"-o", dir / "raster.png", dir / "vector.svg"})
                            : test::RunChild("/usr/bin/pdftoppm", {"-png", "-r", "96", "-singlefile", dir / "vector.pdf",
                                                                   dir / "raster"});
        EXPECT_EQ(raster.status, 0) << raster.err;
        auto pixels = test::ReadPng(dir / "pixels.png");
        auto vector = test::ReadPng(dir / "raster.png");
        if (!pixels || !vector)
            return {};
        return {std::move(*pixels), std::move(*vector)};
    }

    test::TempDir dir;
};

// Measured on Debian 12 (librsvg 2.54, poppler 22.12), both renderers
// smoothing edges: with each channel allowed 128 of 255 (a one-pixel line
// drawn smooth blends with what lies beside it), 99.73 % (SVG) and 99.74 %
// (PDF) of the default figure's curve pixels find their colour within one
// pixel, 99.88 % and 99.90 % of sample 15's and every one of a two-pixel
// pen's; all of either raster's strong ink lies within a pixel of the
// curve. The legend's lines agree to a pixel horizontally and two
// vertically. The test asks 99 % and 99.9 %.
TEST_P(VectorPicture, RasterisedByARealRendererItAgreesWithThePixelPicture)
{
    for (const VectorCase& c : kCases) {
        const auto [pixels, raster] = drawBoth(c);
        ASSERT_EQ(raster.width(), c.width) << c.name;
        ASSERT_EQ(raster.height(), c.height) << c.name;
        const int margin = static_cast<int>(std::lrint(c.height / 21.0));
        const LegendLayout layout = LegendLayoutFor(c.height / 2, margin, c.height);

        const Agreement a = FigureAgreement(pixels, raster, c.background, layout.left);
        std::cout << GetParam() << ", " << c.name << ": curve found " << a.curveFound * 100 << " %, ink on the curve "
                  << a.inkOnCurve * 100 << " %\n";
        EXPECT_GE(a.curveFound, 0.99) << c.name;
        EXPECT_GE(a.inkOnCurve, 0.999) << c.name;

        for (int k = 0; k <= 12; ++k) {
            const bool credit = k > 10;
            const int top = credit ? (k == 11 ? layout.firstCreditTop : layout.secondCreditTop) : layout.mainLineTop(k);
            const int cell = credit ? layout.creditFontHeight : layout.mainFontHeight;
            const InkBox want = LegendInk(pixels, c.background, layout.left, top, cell);
            const InkBox got = LegendInk(raster, c.background, layout.left, top, cell);
            ASSERT_GE(want.right, 0) << c.name << " line " << k;
            EXPECT_NEAR(got.left, want.left, 1) << c.name << " line " << k;
            EXPECT_NEAR(got.right, want.right, 2) << c.name << " line " << k;
            EXPECT_NEAR(got.top, want.top, 2) << c.name << " line " << k;
            EXPECT_NEAR(got.bottom, want.bottom, 2) << c.name << " line " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, VectorPicture, ::testing::Values("svg", "pdf"));

// Figures of millions of segments as SVG: within the elements librsvg
// accepts, opened by it, and drawn as the pixel picture draws them.
//
// Measured (librsvg 2.54): 99.84 % of the largest figure's curve pixels
// find their colour at colour angle 1, 99.96 % at 18, 99.995 % for the
// default figure at slow factor 10. 101/37/89 finds 97.5 %: its one-pixel
// lines of twenty colours lie side by side all over, and smoothing blends
// neighbours beyond the tolerance (its PDF through poppler finds 97.0 %,
// and without smoothing librsvg finds 98.2 %); the test asks 97 % there.
struct LargeSvgCase {
    const char* name;
    Args settings;
    Colour background;
    std::size_t mostElements;
    std::uintmax_t mostBytes;
    double leastFound = 0.99;
};

const LargeSvgCase kLargeSvgCases[] = {
    {"LargestFigureColourAngle1", {"--g1", "17", "--g2", "143", "--g3", "144"}, kBlack, 200000, 40'000'000},
    {"LargestFigureColourAngle18OnWhite", {"--g1", "17", "--g2", "143", "--g3", "144", "--colour-angle", "18", "--background", "white"},
     kWhite, 100000, 30'000'000},
    {"Figure101_37_89", {"--g1", "101", "--g2", "37", "--g3", "89"}, kBlack, 40000, 8'000'000, 0.97},
    {"DefaultFigureSlowFactor10OnWhite", {"--slow", "10", "--background", "white"}, kWhite, 5000, 1'000'000},
};

// Start tags: every element has one.
std::size_t ElementsOf(const std::string& xml)
{
    std::size_t elements = 0;
    for (std::size_t i = xml.find('<'); i != std::string::npos; i = xml.find('<', i + 1))
        elements += xml[i + 1] != '/' && xml[i + 1] != '?';
    return elements;
}

class LargeSvgPicture : public ::testing::TestWithParam<LargeSvgCase> {};

TEST_P(LargeSvgPicture, StaysWithinTheElementsViewersOpenAndDrawsAsThePixelPicture)
{
    const LargeSvgCase& c = GetParam();
    test::TempDir dir;
    Args args = c.settings;
    args.insert(args.end(), {"-o", dir / "pixels.png"});
    ASSERT_EQ(test::RunRender(args).status, 0);
    args = c.settings;
    args.insert(args.end(), {"-o", dir / "vector.svg"});
    const test::ChildResult drawn = test::RunRender(args);
    ASSERT_EQ(drawn.status, 0) << drawn.err;

    const std::string svg = test::ReadText(dir / "vector.svg");
    const std::size_t elements = ElementsOf(svg);
    std::cout << c.name << ": " << elements << " elements, " << svg.size() << " bytes\n";
    EXPECT_LE(elements, c.mostElements);
    EXPECT_LE(svg.size(), c.mostBytes);

    const test::ChildResult raster = test::RunChild("/usr/bin/rsvg-convert", {"-o", dir / "raster.png", dir / "vector.svg"});
    ASSERT_EQ(raster.status, 0) << raster.err;
    const auto pixels = test::ReadPng(dir / "pixels.png");
    const auto vector = test::ReadPng(dir / "raster.png");
    ASSERT_TRUE(pixels && vector);
    const LegendLayout layout = LegendLayoutFor(300, 29, 600);
    const Agreement a = FigureAgreement(*pixels, *vector, c.background, layout.left);
    std::cout << c.name << ": curve found " << a.curveFound * 100 << " %, ink on the curve " << a.inkOnCurve * 100 << " %\n";
    EXPECT_GE(a.curveFound, c.leastFound);
    EXPECT_GE(a.inkOnCurve, 0.999);
}

INSTANTIATE_TEST_SUITE_P(Figures, LargeSvgPicture, ::testing::ValuesIn(kLargeSvgCases),
                         [](const ::testing::TestParamInfo<LargeSvgCase>& info) { return std::string(info.param.name); });

TEST(PdfPicture, OnePageOfThePicturesSizeAtNinetySixDotsPerInch)
{
    test::TempDir dir;
    ASSERT_EQ(test::RunRender({"--size", "1024x768", "-o", dir / "p.pdf"}).status, 0);
    const test::ChildResult info = test::RunChild("/usr/bin/pdfinfo", {dir / "p.pdf"});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Page size:       768 x 576 pts"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Title:           Gyrandel (3 Gears) S110038020_10000"), std::string::npos);
}

} // namespace
} // namespace gyr
