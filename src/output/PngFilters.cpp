// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/PngFilters.h"

#include <array>
#include <cstdlib>

namespace gyr {

// Each 32-bit pixel gives red from bits 16–23, green from bits 8–15 and blue from bits 0–7, and
// its top byte is dropped, so 0x00FF8000 becomes the bytes FF 80 00.
void RgbRowOf(const PixelBuffer& picture, int y, std::uint8_t* rgb)
{
    const std::uint32_t* pixel =
        picture.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width());
    for (int x = 0; x < picture.width(); ++x, rgb += 3) {
        rgb[0] = static_cast<std::uint8_t>(pixel[x] >> 16);
        rgb[1] = static_cast<std::uint8_t>(pixel[x] >> 8);
        rgb[2] = static_cast<std::uint8_t>(pixel[x]);
    }
}

namespace {

// Sub, Average and Paeth look back this many bytes, to the same sample of the pixel on the left.
constexpr std::size_t kPixelBytes = 3;

// a is the byte on the left, b the one above and c the one above-left, and ties go to a, then b.
// For example, a=10, b=20, c=15 gives p=15, pa=5, pb=5, pc=0, so c is chosen.
std::uint8_t PaethPredictor(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

} // namespace

void FilterRow(PngFilter filter, const std::uint8_t* __restrict row, const std::uint8_t* __restrict prior,
               std::size_t bytes, std::uint8_t* __restrict out)
{
    *out++ = static_cast<std::uint8_t>(filter);
    // The first pixel's bytes have no left neighbour and count it as zero. The min keeps a row
    // shorter than one pixel within bounds.
    const std::size_t first = std::min(kPixelBytes, bytes);
    switch (filter) {
    case PngFilter::None:
        for (std::size_t i = 0; i < bytes; ++i)
            out[i] = row[i];
        break;
    case PngFilter::Sub:
        for (std::size_t i = 0; i < first; ++i)
            out[i] = row[i];
        for (std::size_t i = first; i < bytes; ++i)
            out[i] = static_cast<std::uint8_t>(row[i] - row[i - kPixelBytes]);
        break;
    case PngFilter::Up:
        for (std::size_t i = 0; i < bytes; ++i)
            out[i] = static_cast<std::uint8_t>(row[i] - prior[i]);
        break;
    case PngFilter::Average:
        for (std::size_t i = 0; i < first; ++i)
            out[i] = static_cast<std::uint8_t>(row[i] - prior[i] / 2);
        for (std::size_t i = first; i < bytes; ++i)
            out[i] = static_cast<std::uint8_t>(row[i] - (row[i - kPixelBytes] + prior[i]) / 2);
        break;
    case PngFilter::Paeth:
        for (std::size_t i = 0; i < first; ++i)
            out[i] = static_cast<std::uint8_t>(row[i] - prior[i]);
        for (std::size_t i = first; i < bytes; ++i)
            out[i] = static_cast<std::uint8_t>(
                row[i] - PaethPredictor(row[i - kPixelBytes], prior[i], prior[i - kPixelBytes]));
        break;
    }
}

PngFilter SmallestFilter(const std::uint8_t* row, const std::uint8_t* prior, std::size_t bytes,
                         std::vector<std::uint8_t>& scratch)
{
    scratch.resize(bytes + 1);
    PngFilter best = PngFilter::None;
    // The filter with the smallest sum starts above any possible sum, so None, tried first, is
    // always taken at least once.
    std::uint64_t smallest = ~std::uint64_t{0};
    for (const PngFilter filter :
         {PngFilter::None, PngFilter::Sub, PngFilter::Up, PngFilter::Average, PngFilter::Paeth}) {
        FilterRow(filter, row, prior, bytes, scratch.data());
        std::uint64_t sum = 0;
        for (std::size_t i = 1; i <= bytes; ++i)
            sum += static_cast<std::uint64_t>(std::abs(static_cast<int>(static_cast<std::int8_t>(scratch[i]))));
        // A strict comparison means a tie keeps the filter tried earlier.
        if (sum < smallest) {
            smallest = sum;
            best = filter;
        }
    }
    return best;
}

} // namespace gyr
