// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PDF pages as pictures: rendered by poppler's pdftoppm (poppler-utils),
// and how far two such pictures are apart.

#include <QColor>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace gyr::test {

// The first page of a PDF file at `dpi`, anti-aliased as poppler does by
// default: width, height and RGB bytes; empty when it cannot be rendered.
struct PdfRaster {
    int width = 0, height = 0;
    std::string rgb;

    QRgb at(int x, int y) const
    {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return qRgb(static_cast<unsigned char>(rgb[i]), static_cast<unsigned char>(rgb[i + 1]),
                    static_cast<unsigned char>(rgb[i + 2]));
    }
};

inline PdfRaster RenderedPdf(const std::filesystem::path& pdf, int dpi)
{
    const std::filesystem::path out = pdf.string() + ".raster";
    const std::string command = "pdftoppm -r " + std::to_string(dpi) + " -singlefile '" + pdf.string() + "' '" +
                                out.string() + "' 2>/dev/null";
    PdfRaster r;
    if (std::system(command.c_str()) != 0)
        return r;
    const std::filesystem::path ppm = out.string() + ".ppm";
    std::ifstream in(ppm, std::ios::binary);
    std::string magic;
    int depth = 0;
    in >> magic >> r.width >> r.height >> depth;
    in.get();
    r.rgb.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(ppm);
    return r;
}

// How a picture differs from a reference of the same size.
struct RasterDifference {
    long inked = 0;         // pixels of the reference that are not white
    long far = 0;           // pixels where a colour channel differs by more than 64
    double meanLevels = 0;  // the largest channel difference, on average over all pixels
    double farShare() const { return inked > 0 ? static_cast<double>(far) / static_cast<double>(inked) : 0; }
};

inline RasterDifference DifferenceOf(const PdfRaster& picture, const PdfRaster& reference)
{
    RasterDifference d;
    if (picture.width != reference.width || picture.height != reference.height || picture.rgb.size() != reference.rgb.size())
        return {1, 1, 255};
    double sum = 0;
    for (std::size_t i = 0; i + 2 < reference.rgb.size(); i += 3) {
        int most = 0;
        bool inked = false;
        for (std::size_t c = 0; c < 3; ++c) {
            const int want = static_cast<unsigned char>(reference.rgb[i + c]);
            const int got = static_cast<unsigned char>(picture.rgb[i + c]);
            most = std::max(most, std::abs(want - got));
            inked = inked || want != 255;
        }
        d.inked += inked;
        d.far += most > 64;
        sum += most;
    }
    d.meanLevels = sum / (static_cast<double>(reference.rgb.size()) / 3);
    return d;
}

} // namespace gyr::test
