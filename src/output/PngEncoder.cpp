// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/PngEncoder.h"

#include "output/HeldSettings.h"
#include "output/PngFilters.h"
#include "system/OrderedChunks.h"
#include "system/Workers.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace gyr {
namespace {

// Filtered bytes per part: enough that a part's fresh dictionary costs
// nothing to speak of, few enough that a poster has parts for every thread.
constexpr std::size_t kPartBytes = std::size_t{4} << 20;

// How a part is filtered and deflated.
struct Method {
    bool chooseFilter;  // the filter of the smallest sum, row by row
    PngFilter filter;   // otherwise this one for every row
    int level;
    int strategy;
};

// The ways each compression tries on every part, keeping the smallest, as
// measured on the largest figure's 16384 x 12288 poster: a figure's long
// runs of one colour suit deflate's run-length strategy, which the Paeth
// filter makes longest (9.2 MiB where libpng's own choice made 10.8 MiB);
// the regular strategies at their slowest beat it on some parts only.
std::vector<Method> MethodsOf(Compression compression)
{
    switch (compression) {
    case Compression::Fast:
        return {{false, PngFilter::Up, 1, Z_RLE}};
    case Compression::Best:
        return {{false, PngFilter::Paeth, 1, Z_RLE},
                {false, PngFilter::Up, 9, Z_DEFAULT_STRATEGY},
                {true, PngFilter::None, 9, Z_DEFAULT_STRATEGY}};
    case Compression::Default:
        break;
    }
    return {{false, PngFilter::Paeth, 1, Z_RLE}};
}

// FLEVEL of the zlib header: what the compressor says of its effort.
std::uint8_t LevelFlag(Compression compression)
{
    switch (compression) {
    case Compression::Fast:
        return 0;
    case Compression::Best:
        return 3;
    case Compression::Default:
        break;
    }
    return 2;
}

struct Part {
    std::int64_t index = -1;
    int endRow = 0;
    std::vector<std::uint8_t> filtered;
    std::vector<std::uint8_t> deflated;
    uLong adler = 0;
};

void FilterPart(const PixelBuffer& picture, const Method& method, int firstRow, int endRow, Part& part)
{
    const std::size_t rowBytes = std::size_t{3} * static_cast<std::size_t>(picture.width());
    std::vector<std::uint8_t> prior(rowBytes, 0), row(rowBytes), scratch;
    if (firstRow > 0)
        RgbRowOf(picture, firstRow - 1, prior.data());
    part.filtered.resize((rowBytes + 1) * static_cast<std::size_t>(endRow - firstRow));
    std::uint8_t* out = part.filtered.data();
    for (int y = firstRow; y < endRow; ++y, out += rowBytes + 1) {
        RgbRowOf(picture, y, row.data());
        const PngFilter filter =
            method.chooseFilter ? SmallestFilter(row.data(), prior.data(), rowBytes, scratch) : method.filter;
        FilterRow(filter, row.data(), prior.data(), rowBytes, out);
        std::swap(row, prior);
    }
}

// The part's filtered bytes as raw deflate blocks, the last part finishing
// the stream, the others ending on a byte boundary (an empty stored block).
void DeflatePart(const Method& method, bool last, Part& part)
{
    z_stream stream{};
    if (deflateInit2(&stream, method.level, Z_DEFLATED, -MAX_WBITS, 9, method.strategy) != Z_OK)
        throw std::runtime_error("PNG encoding failed: zlib could not start");
    struct End {
        z_stream& stream;
        ~End() { deflateEnd(&stream); }
    } end{stream};
    part.deflated.resize(deflateBound(&stream, part.filtered.size()) + 16);
    stream.next_in = part.filtered.data();
    stream.avail_in = static_cast<uInt>(part.filtered.size());
    stream.next_out = part.deflated.data();
    stream.avail_out = static_cast<uInt>(part.deflated.size());
    const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    if (status != (last ? Z_STREAM_END : Z_OK) || stream.avail_in != 0)
        throw std::runtime_error("PNG encoding failed: zlib could not deflate the rows");
    part.deflated.resize(part.deflated.size() - stream.avail_out);
    part.adler = adler32(adler32(0, nullptr, 0), part.filtered.data(), static_cast<uInt>(part.filtered.size()));
}

void PutBigEndian(std::uint32_t value, std::uint8_t* bytes)
{
    bytes[0] = static_cast<std::uint8_t>(value >> 24);
    bytes[1] = static_cast<std::uint8_t>(value >> 16);
    bytes[2] = static_cast<std::uint8_t>(value >> 8);
    bytes[3] = static_cast<std::uint8_t>(value);
}

// A chunk: its length, type, data (given in pieces) and the CRC of type and
// data (PNG section 5.3).
void WriteChunk(ByteSink& out, const char (&type)[5], std::initializer_list<std::span<const std::uint8_t>> data)
{
    std::size_t length = 0;
    for (const auto& piece : data)
        length += piece.size();
    std::array<std::uint8_t, 8> head{};
    PutBigEndian(static_cast<std::uint32_t>(length), head.data());
    std::copy_n(type, 4, head.begin() + 4);
    uLong crc = crc32(crc32(0, nullptr, 0), head.data() + 4, 4);
    out.write(head);
    for (const auto& piece : data) {
        crc = crc32(crc, piece.data(), static_cast<uInt>(piece.size()));
        out.write(piece);
    }
    std::array<std::uint8_t, 4> tail{};
    PutBigEndian(static_cast<std::uint32_t>(crc), tail.data());
    out.write(tail);
}

void WriteHeader(ByteSink& out, int width, int height)
{
    static constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.write(kSignature);
    std::array<std::uint8_t, 13> header{};
    PutBigEndian(static_cast<std::uint32_t>(width), header.data());
    PutBigEndian(static_cast<std::uint32_t>(height), header.data() + 4);
    header[8] = 8;   // bits a sample
    header[9] = 2;   // RGB
    header[10] = 0;  // deflate
    header[11] = 0;  // adaptive filtering, a filter type a row
    header[12] = 0;  // not interlaced
    WriteChunk(out, "IHDR", {header});
}

// The two bytes that open a zlib stream of a 32 KiB window (RFC 1950).
std::array<std::uint8_t, 2> ZlibHeader(std::uint8_t levelFlag)
{
    const unsigned cmf = 0x78;
    unsigned flg = static_cast<unsigned>(levelFlag) << 6;
    if (const unsigned remainder = (cmf * 256 + flg) % 31; remainder != 0)
        flg += 31 - remainder;
    return {static_cast<std::uint8_t>(cmf), static_cast<std::uint8_t>(flg)};
}

} // namespace

void WritePngInParts(const PixelBuffer& picture, ByteSink& out, const RowProgress& progress,
                     Compression compression, int partRows, std::string_view settings)
{
    const int width = picture.width();
    const int height = picture.height();
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("a PNG picture needs pixels");
    const std::vector<Method> methods = MethodsOf(compression);
    const std::size_t rowBytes = std::size_t{3} * static_cast<std::size_t>(width) + 1;
    if (partRows <= 0)
        partRows = static_cast<int>(std::clamp<std::size_t>(kPartBytes / rowBytes, 1, static_cast<std::size_t>(height)));
    const std::int64_t parts = (std::int64_t{height} + partRows - 1) / partRows;

    WriteHeader(out, width, height);
    if (!settings.empty()) {
        // The settings as international text, uncompressed, so that a
        // reader finds them without inflating anything; before the image
        // data. The keyword, then no compression, no language and no
        // translated keyword (PNG section 11.3.4.5).
        std::vector<std::uint8_t> text(kSettingsKeyword.begin(), kSettingsKeyword.end());
        text.insert(text.end(), {0, 0, 0, 0, 0});
        text.insert(text.end(), settings.begin(), settings.end());
        WriteChunk(out, "iTXt", {text});
    }
    uLong adler = adler32(0, nullptr, 0);
    const int threads = WorkerThreads();
    ForEachChunkInOrder<Part>(
        parts, threads > 1 ? threads : 0,
        [&](std::int64_t index, Part& part) {
            const int firstRow = static_cast<int>(index * partRows);
            part.index = index;
            part.endRow = static_cast<int>(std::min<std::int64_t>(std::int64_t{firstRow} + partRows, height));
            // Each way in turn, the smallest kept.
            Part tried;
            for (std::size_t m = 0; m < methods.size(); ++m) {
                Part& into = m == 0 ? part : tried;
                FilterPart(picture, methods[m], firstRow, part.endRow, into);
                DeflatePart(methods[m], index == parts - 1, into);
                if (m > 0 && tried.deflated.size() < part.deflated.size()) {
                    std::swap(part.filtered, tried.filtered);
                    std::swap(part.deflated, tried.deflated);
                    part.adler = tried.adler;
                }
            }
        },
        [&](const Part& part) {
            const bool first = part.index == 0;
            const bool last = part.index == parts - 1;
            adler = adler32_combine(adler, part.adler, static_cast<z_off_t>(part.filtered.size()));
            const std::array<std::uint8_t, 2> header = ZlibHeader(LevelFlag(compression));
            std::array<std::uint8_t, 4> trailer{};
            PutBigEndian(static_cast<std::uint32_t>(adler), trailer.data());
            WriteChunk(out, "IDAT",
                       {std::span<const std::uint8_t>(header.data(), first ? header.size() : 0), part.deflated,
                        std::span<const std::uint8_t>(trailer.data(), last ? trailer.size() : 0)});
            if (progress)
                progress(part.endRow, height);
        });
    WriteChunk(out, "IEND", {});
}

void WritePng(const PixelBuffer& picture, ByteSink& out, const RowProgress& progress, Compression compression,
              std::string_view settings)
{
    WritePngInParts(picture, out, progress, compression, 0, settings);
}

} // namespace gyr
