// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/BmpEncoder.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <unordered_map>

namespace gyr {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Appends values little-endian, as the BMP headers store them: u32(0x12345678) appends 78 56 34
// 12.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void u8(std::uint8_t v) { out_.push_back(v); }
    void u16(std::uint16_t v)
    {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }

private:
    std::vector<std::uint8_t>& out_;
};

// Red is taken from bits 16..23 of a Colour, green from 8..15 and blue from 0..7; higher bits are
// dropped.
std::uint8_t Red(Colour c) { return static_cast<std::uint8_t>(c >> 16); }
std::uint8_t Green(Colour c) { return static_cast<std::uint8_t>(c >> 8); }
std::uint8_t Blue(Colour c) { return static_cast<std::uint8_t>(c); }

// Index of the palette colour closest to c, the first one on a tie; pictures
// hold few distinct colours, so each is looked up once.
class NearestColour {
public:
    explicit NearestColour(std::span<const Colour> palette) : palette_(palette) {}

    // Distance is the sum of squared differences over red, green and blue: 0x102030 against black
    // is 256 + 1024 + 2304 = 3584.
    std::uint8_t operator()(Colour c)
    {
        if (const auto it = cache_.find(c); it != cache_.end())
            return it->second;
        std::size_t best = 0;
        long bestDistance = -1;
        for (std::size_t i = 0; i < palette_.size(); ++i) {
            const long dr = long{Red(c)} - Red(palette_[i]);
            const long dg = long{Green(c)} - Green(palette_[i]);
            const long db = long{Blue(c)} - Blue(palette_[i]);
            const long distance = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        // The index is narrowed to a byte; in WriteBmp, BmpLayoutOf has already limited the
        // palette to at most 2^bits entries, never more than 256.
        return cache_[c] = static_cast<std::uint8_t>(best);
    }

private:
    std::span<const Colour> palette_;
    std::unordered_map<Colour, std::uint8_t> cache_;
};

// One stored row: the pixels of picture row y, padded with zero bytes.
void EncodeRow(const PixelBuffer& picture, int y, int bits, NearestColour& nearest, std::uint8_t* row)
{
    const int width = picture.width();
    for (int x = 0; x < width; ++x) {
        const Colour c = picture.at(x, y);
        const auto i = static_cast<std::size_t>(x); // 4 × x passes int's range on wide pictures
        switch (bits) {
        case 32:
            row[4 * i] = Blue(c);
            row[4 * i + 1] = Green(c);
            row[4 * i + 2] = Red(c);
            row[4 * i + 3] = 0;
            break;
        case 24:
            row[3 * i] = Blue(c);
            row[3 * i + 1] = Green(c);
            row[3 * i + 2] = Red(c);
            break;
        case 16: {
            // Sixteen bits keep the top five bits of each channel, red in bits 10..14: white
            // 0xFFFFFF becomes 0x7FFF, stored low byte first.
            const auto v = static_cast<std::uint16_t>(((Red(c) >> 3) << 10) | ((Green(c) >> 3) << 5) | (Blue(c) >> 3));
            row[2 * i] = static_cast<std::uint8_t>(v);
            row[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
            break;
        }
        default: {
            // Indexes packed from the high bits of each byte down.
            const std::size_t bit = i * static_cast<std::size_t>(bits);
            // The first pixel takes the highest bits: at 4 bits pixel 0 shifts by 4 and pixel 1 by
            // 0 in byte 0, and at 1 bit pixel 3 shifts by 4; the row must start zeroed, since
            // indexes are ORed in.
            const int shift = 8 - bits - static_cast<int>(bit % 8);
            row[bit / 8] |= static_cast<std::uint8_t>(nearest(c) << shift);
            break;
        }
        }
    }
}

bool IsPaletteDepth(int bits) { return bits == 1 || bits == 4 || bits == 8; }

} // namespace

// Rows are padded to whole 32-bit words: width 10 at 24 bits is 240 bits, rounded up to 256, so 32
// bytes.
std::uint64_t BmpRowSize(std::int32_t width, int bitsPerPixel)
{
    const std::uint64_t bits = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitsPerPixel);
    return (bits + 31) / 32 * 4;
}

BmpLayout BmpLayoutOf(std::int32_t width, std::int32_t height, int bitsPerPixel, std::size_t tableEntries)
{
    const bool indexed = IsPaletteDepth(bitsPerPixel);
    if (!indexed && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)
        throw std::invalid_argument("unsupported bits per pixel");
    // A palette depth needs from 1 to 2^bits entries, such as 1 to 16 at 4 bits; the other depths
    // take no table.
    if (indexed ? tableEntries == 0 || tableEntries > (std::size_t{1} << bitsPerPixel) : tableEntries != 0)
        throw std::invalid_argument("the palette does not fit the bits per pixel");
    if (width < 0 || height < 0)
        throw std::invalid_argument("a picture of negative size");

    // A row may take up to 2^33 bytes and there may be 2^31 rows: the file
    // size is checked before anything is multiplied.
    constexpr std::uint64_t kLargestFile = 0xFFFFFFFFu;
    const std::uint64_t rowSize = BmpRowSize(width, bitsPerPixel);
    const std::uint64_t tableSize = 4 * static_cast<std::uint64_t>(tableEntries);
    const std::uint64_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + tableSize;
    const auto rows = static_cast<std::uint64_t>(height);
    // room is what the pixels may take while the file size fits 32 bits; at 32 bits a width of
    // 32768 gives rows of 131072 bytes, so at most 32767 rows fit.
    const std::uint64_t room = kLargestFile - pixelOffset;
    if (rowSize > room || (rows != 0 && rowSize > room / rows))
        throw std::invalid_argument("the picture is too large for a bitmap file");

    BmpLayout layout;
    layout.rowSize = static_cast<std::uint32_t>(rowSize);
    // The casts are exact, since the check above keeps rowSize × rows + pixelOffset within
    // 0xFFFFFFFF.
    layout.imageSize = static_cast<std::uint32_t>(rowSize * rows);
    layout.tableSize = static_cast<std::uint32_t>(tableSize);
    layout.pixelOffset = static_cast<std::uint32_t>(pixelOffset);
    layout.fileSize = layout.pixelOffset + layout.imageSize;
    return layout;
}

// Rounds a display depth up to the next depth that BMP stores: 15 gives 16, 2 gives 4, 0 or less
// gives 1, and above 24 gives 32.
int BmpBitsForDepth(int displayDepth)
{
    if (displayDepth > 24)
        return 32;
    if (displayDepth > 16)
        return 24;
    if (displayDepth > 8)
        return 16;
    if (displayDepth > 4)
        return 8;
    if (displayDepth > 1)
        return 4;
    return 1;
}

std::vector<Colour> DisplayPalette(int bitsPerPixel)
{
    if (bitsPerPixel == 1)
        return {kBlack, kWhite};
    // The sixteen colours of the standard VGA palette.
    static constexpr std::array<Colour, 16> kSixteen = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    if (bitsPerPixel == 4)
        return {kSixteen.begin(), kSixteen.end()};
    if (bitsPerPixel != 8)
        throw std::invalid_argument("no palette at this depth");
    // A 6 × 6 × 6 colour cube, then a ramp of the greys between its levels.
    std::vector<Colour> palette;
    // The cube steps each channel by 51 (0, 51, ..., 255), giving 216 colours at index r × 36 + g
    // × 6 + b.
    for (Colour r = 0; r < 6; ++r)
        for (Colour g = 0; g < 6; ++g)
            for (Colour b = 0; b < 6; ++b)
                palette.push_back((r * 51) << 16 | (g * 51) << 8 | (b * 51));
    // Greys step by 6 from 6 up to 252, skipping 102 and 204, which the cube already holds, so
    // exactly 40 greys bring the palette to 256.
    for (Colour level = 0; palette.size() < 256; ++level) {
        const Colour v = 6 + level * 6;
        if (v % 51 != 0)
            palette.push_back(v << 16 | v << 8 | v);
    }
    return palette;
}

void WriteBmp(const PixelBuffer& picture, int bitsPerPixel, ByteSink& out, std::span<const Colour> palette,
              const RowProgress& progress)
{
    // A palette handed in at a direct-colour depth is dropped, so no table is written and the
    // header's colour count is 0.
    if (!IsPaletteDepth(bitsPerPixel))
        palette = {};
    const std::int32_t width = picture.width();
    const std::int32_t height = picture.height();
    // The layout is checked before any byte is written, so a bad depth, palette or size throws
    // with nothing sent to out.
    const BmpLayout layout = BmpLayoutOf(width, height, bitsPerPixel, palette.size());

    std::vector<std::uint8_t> header;
    header.reserve(layout.pixelOffset);
    ByteWriter bytes(header);
    bytes.u8('B');
    bytes.u8('M');
    bytes.u32(layout.fileSize);
    bytes.u16(0);
    bytes.u16(0);
    bytes.u32(layout.pixelOffset);

    bytes.u32(kInfoHeaderSize);
    bytes.u32(static_cast<std::uint32_t>(width));
    // A positive height marks the rows as stored bottom-up, matching the order in which the loop
    // below writes them.
    bytes.u32(static_cast<std::uint32_t>(height));
    bytes.u16(1);
    bytes.u16(static_cast<std::uint16_t>(bitsPerPixel));
    // Compression 0 stores the pixels plainly; the two resolution fields after the image size are
    // left 0, and so is the last field after the colour count.
    bytes.u32(0);
    bytes.u32(layout.imageSize);
    bytes.u32(0);
    bytes.u32(0);
    bytes.u32(static_cast<std::uint32_t>(palette.size()));
    bytes.u32(0);

    for (const Colour c : palette) {
        bytes.u8(Blue(c));
        bytes.u8(Green(c));
        bytes.u8(Red(c));
        bytes.u8(0);
    }
    out.write(header);

    // Rows go out bottom row first, a batch of rows at a time.
    const std::size_t rowSize = layout.rowSize;
    constexpr std::size_t kBatchBytes = std::size_t{1} << 20;
    // The batches are about 1 MiB, with at least one row even when a row alone is larger: rows of
    // 4000 bytes go 262 to a batch; the inner max keeps a zero-width picture from dividing by 0.
    const std::size_t rowsPerBatch = std::max<std::size_t>(1, kBatchBytes / std::max<std::size_t>(rowSize, 1));
    std::vector<std::uint8_t> batch;
    NearestColour nearest(palette);
    std::int32_t done = 0;
    while (done < height) {
        const auto rows =
            static_cast<std::int32_t>(std::min<std::size_t>(rowsPerBatch, static_cast<std::size_t>(height - done)));
        // assign zeroes the whole batch each time, which both the row padding and the ORed palette
        // indexes rely on.
        batch.assign(static_cast<std::size_t>(rows) * rowSize, 0);
        // Batch row k is picture row height - 1 - (done + k), so the first batch starts with the
        // bottom row.
        for (std::int32_t k = 0; k < rows; ++k)
            EncodeRow(picture, height - 1 - (done + k), bitsPerPixel, nearest,
                      batch.data() + static_cast<std::size_t>(k) * rowSize);
        out.write(batch);
        done += rows;
        if (progress)
            progress(done, height);
    }
}

// Reserves the exact file size from the same layout WriteBmp computes, counting the palette only
// at palette depths as WriteBmp does, then encodes into memory.
std::vector<std::uint8_t> EncodeBmp(const PixelBuffer& picture, int bitsPerPixel, std::span<const Colour> palette)
{
    VectorSink file;
    file.bytes().reserve(
        BmpLayoutOf(picture.width(), picture.height(), bitsPerPixel, IsPaletteDepth(bitsPerPixel) ? palette.size() : 0)
            .fileSize);
    WriteBmp(picture, bitsPerPixel, file, palette);
    return std::move(file.bytes());
}

} // namespace gyr
