// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/PngEncoder.h"

#include "support/PixelDifference.h"
#include "support/PngFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>
#include <stdexcept>

namespace gyr {
namespace {

// A sink with a byte budget that throws "disk full" on the first write that would go past it; a
// write that fits exactly leaves zero, so with a budget of 0 any non-empty write throws.
class FailingSink final : public ByteSink {
public:
    explicit FailingSink(std::size_t allowed) : allowed_(allowed) {}
    void write(std::span<const std::uint8_t> bytes) override
    {
        if (bytes.size() > allowed_)
            throw std::runtime_error("disk full");
        allowed_ -= bytes.size();
    }

private:
    std::size_t allowed_;
};

// Writes the bytes to a file in a fresh temporary directory and reads it with the test PNG reader;
// the return expression runs before dir is destroyed, so the file still exists while it is read.
std::optional<PixelBuffer> Decoded(const std::vector<std::uint8_t>& bytes)
{
    test::TempDir dir;
    std::ofstream(dir / "p.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return test::ReadPng(dir / "p.png");
}

TEST(PngEncoder, DecodesToTheSamePixelsAndReportsEveryRow)
{
    for (const auto& [width, height] : {std::pair{1, 1}, {3, 2}, {257, 300}}) {
        PixelBuffer picture(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.set(x, y, static_cast<Colour>((x * 2654435761u) ^ (y * 40503u)) & 0xFFFFFFu);
        VectorSink sink;
        std::int32_t lastDone = 0;
        // The callback must see done rise strictly with every call and total equal the height, and
        // must end at the height.
        WritePng(picture, sink, [&](std::int32_t done, std::int32_t total) {
            EXPECT_GT(done, lastDone);
            EXPECT_EQ(total, height);
            lastDone = done;
        });
        EXPECT_EQ(lastDone, height);
        const auto decoded = Decoded(sink.bytes());
        ASSERT_TRUE(decoded.has_value());
        // DifferingPixels counts pixels that disagree, so zero means the PNG round trip lost
        // nothing.
        EXPECT_EQ(test::DifferingPixels(*decoded, picture), 0) << width << 'x' << height;
    }
}

// Long runs of a few colours crossed by strokes, with noise in one corner:
// every filter wins some rows when the encoder chooses.
PixelBuffer FigureLike(int width, int height)
{
    PixelBuffer picture(width, height, 0x000000);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // x + 2y mod 29 below 4 draws one family of diagonal strokes and 3x − y mod 41 below 3
            // another; the 1000 keeps that operand non-negative while y stays under 1000, so %
            // never yields a negative that would pass. The shade changes every 17 steps of x + y,
            // through 20 shades.
            if ((x + 2 * y) % 29 < 4 || (3 * x - y + 1000) % 41 < 3)
                picture.set(x, y, static_cast<Colour>(0x10A0F0 + 0x030201 * ((x + y) / 17 % 20)));
            // The top-left fifth by quarter is overwritten with the per-pixel noise colours.
            if (x < width / 5 && y < height / 4)
                picture.set(x, y, static_cast<Colour>((x * 2654435761u) ^ (y * 40503u)) & 0xFFFFFFu);
        }
    return picture;
}

// The zlib stream is deflated in parts, side by side; joined, they decode
// to the picture whatever the compression and wherever the parts end: one
// row each, a few, the default's one part for a small picture.
TEST(PngEncoder, PartsDeflatedApartDecodeToTheSamePixels)
{
    const PixelBuffer picture = FigureLike(203, 61);
    for (const Compression compression : {Compression::Fast, Compression::Default, Compression::Best}) {
        // Parts of 1, 2 and 7 rows split the 61 rows unevenly, 60 leaves a last part of one row,
        // 61 makes one part, and 0 takes the default.
        for (const int partRows : {1, 2, 7, 60, 61, 0}) {
            VectorSink sink;
            std::int32_t lastDone = 0;
            WritePngInParts(picture, sink, [&](std::int32_t done, std::int32_t) {
                EXPECT_GT(done, lastDone);
                lastDone = done;
            }, compression, partRows);
            // done must still reach the height however the rows are split into parts.
            EXPECT_EQ(lastDone, picture.height());
            const auto decoded = Decoded(sink.bytes());
            ASSERT_TRUE(decoded.has_value()) << static_cast<int>(compression) << ", parts of " << partRows << " rows";
            EXPECT_EQ(test::DifferingPixels(*decoded, picture), 0)
                << static_cast<int>(compression) << ", parts of " << partRows << " rows";
        }
    }
}

// More work buys a smaller file, never a larger one.
TEST(PngEncoder, HarderCompressionMakesNoLargerFile)
{
    const PixelBuffer picture = FigureLike(640, 480);
    std::vector<std::size_t> sizes;
    for (const Compression compression : {Compression::Fast, Compression::Default, Compression::Best}) {
        VectorSink sink;
        // {} passes no progress callback.
        WritePng(picture, sink, {}, compression);
        sizes.push_back(sink.bytes().size());
    }
    // Sizes run Fast, Default, Best; equal sizes pass.
    EXPECT_GE(sizes[0], sizes[1]);
    EXPECT_GE(sizes[1], sizes[2]);
}

TEST(PngEncoder, ASinkThatRefusesEndsTheEncodingWithItsError)
{
    PixelBuffer picture(300, 300, 0x123456);
    // A budget of 0 fails on the first write, while 40 and 500 let that many bytes through first;
    // each time the sink's own runtime_error must leave WritePng with its message unchanged.
    for (const std::size_t allowed : {std::size_t{0}, std::size_t{40}, std::size_t{500}}) {
        FailingSink sink(allowed);
        try {
            WritePng(picture, sink);
            ADD_FAILURE() << "no error after " << allowed << " bytes";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "disk full");
        }
    }
}

} // namespace
} // namespace gyr
