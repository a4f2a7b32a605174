// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/PngEncoder.h"

#include "support/PixelDifference.h"
#include "support/PngFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace gyr {
namespace {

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

TEST(PngEncoder, DecodesToTheSamePixelsAndReportsEveryRow)
{
    for (const auto& [width, height] : {std::pair{1, 1}, {3, 2}, {257, 300}}) {
        PixelBuffer picture(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.set(x, y, static_cast<Colour>((x * 2654435761u) ^ (y * 40503u)) & 0xFFFFFFu);
        VectorSink sink;
        std::int32_t lastDone = 0;
        WritePng(picture, sink, [&](std::int32_t done, std::int32_t total) {
            EXPECT_GT(done, lastDone);
            EXPECT_EQ(total, height);
            lastDone = done;
        });
        EXPECT_EQ(lastDone, height);
        test::TempDir dir;
        std::ofstream(dir / "p.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(sink.bytes().data()), static_cast<std::streamsize>(sink.bytes().size()));
        const auto decoded = test::ReadPng(dir / "p.png");
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(test::DifferingPixels(*decoded, picture), 0) << width << 'x' << height;
    }
}

TEST(PngEncoder, ASinkThatRefusesEndsTheEncodingWithItsError)
{
    PixelBuffer picture(300, 300, 0x123456);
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
