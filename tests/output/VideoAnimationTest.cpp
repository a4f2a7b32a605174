// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// MP4 and WebM videos read back with FFmpeg's own demuxers and decoders.

#include "output/VideoAnimation.h"

#include "support/TempDir.h"
#include "support/VideoFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace gyr {
namespace {

// Squares of flat colour on black, one more in each picture.
PixelBuffer Squares(int width, int height, int count)
{
    const Colour colours[] = {0xFF0000, 0x00C000, 0x3040FF, 0xFFFF00};
    PixelBuffer picture(width, height, kBlack);
    for (int i = 0; i < count; ++i)
        for (int y = 4; y < 20; ++y)
            for (int x = 4 + 14 * i; x < 16 + 14 * i && x < width; ++x)
                picture.set(x, y + (i % 2) * 20, colours[i]);
    return picture;
}

double MeanError(const PixelBuffer& a, const PixelBuffer& b)
{
    return test::MeanCurveError(a, b, [](Colour) { return true; });
}

TEST(VideoAnimation, FramesTimesAndSizeComeBackFromTheDecoder)
{
    const struct {
        VideoCodec codec;
        const char* extension;
        const char* decoder;
        const char* pixelFormat;
    } codecs[] = {
        {VideoCodec::H264, ".mp4", "h264", "yuv420p"},
        {VideoCodec::Vp9, ".webm", "vp9", "yuv444p"},
    };
    // H.264 pads odd sides with the background, on the right and at the
    // bottom; VP9 keeps them.
    const std::pair<int, int> sizes[] = {{64, 48}, {65, 49}};
    for (const auto& c : codecs) {
        for (const auto& [width, height] : sizes) {
            const std::string what = std::string(c.decoder) + " " + std::to_string(width) + "x" + std::to_string(height);
            VectorSink bytes;
            VideoAnimationWriter writer(bytes, width, height,
                                        {.codec = c.codec, .background = kBlack, .framesPerSecond = 10, .metadata = {}});
            // Tenths of a second; the second picture shows nothing new and
            // lengthens the first; the last is held 1.5 s.
            writer.addFrame(Squares(width, height, 1), {1, 10});
            writer.addFrame(Squares(width, height, 1), {2, 10});
            writer.addFrame(Squares(width, height, 2), {3, 10});
            writer.addFrame(Squares(width, height, 3), {4, 10});
            writer.addFrame(Squares(width, height, 4), {19, 10});
            writer.finish();

            test::TempDir dir;
            const std::string path = dir / (std::string("video") + c.extension);
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.bytes().data()), static_cast<std::streamsize>(bytes.bytes().size()));
            const auto video = test::ReadVideo(path);
            ASSERT_TRUE(video.has_value()) << what;
            EXPECT_EQ(video->codec, c.decoder);
            EXPECT_EQ(video->pixelFormat, c.pixelFormat) << what;
            const bool padded = c.codec == VideoCodec::H264;
            EXPECT_EQ(video->width, padded ? (width + 1) / 2 * 2 : width) << what;
            EXPECT_EQ(video->height, padded ? (height + 1) / 2 * 2 : height) << what;
            ASSERT_EQ(video->frames.size(), 4u) << what;
            const double starts[] = {0, 0.2, 0.3, 0.4};
            for (std::size_t k = 0; k < 4; ++k) {
                EXPECT_NEAR(video->frames[k].start, starts[k], 0.001) << what << " frame " << k;
                // The picture at the top left, the padding in the background.
                const PixelBuffer want = Squares(video->width, video->height, k == 0 ? 1 : static_cast<int>(k) + 1);
                EXPECT_LT(MeanError(video->frames[k].picture, want), 3) << what << " frame " << k;
            }
            EXPECT_NEAR(video->seconds, 1.9, 0.002) << what << ": the last frame is held";
        }
    }
}

TEST(VideoAnimation, RefusesSizesBeyondItsLimitAndFramesOfAnotherSize)
{
    VectorSink bytes;
    EXPECT_THROW(VideoAnimationWriter(bytes, kLargestVideoSide + 1, 10, {}), std::invalid_argument);
    EXPECT_THROW(VideoAnimationWriter(bytes, 10, 0, {}), std::invalid_argument);
    VideoAnimationWriter writer(bytes, 32, 32, {});
    EXPECT_THROW(writer.addFrame(PixelBuffer(32, 30), {1, 30}), std::invalid_argument);
    EXPECT_THROW(writer.finish(), std::logic_error) << "a video needs a frame";
    EXPECT_TRUE(bytes.bytes().empty());
}

} // namespace
} // namespace gyr
