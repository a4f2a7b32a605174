// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Animations as video through FFmpeg's libraries: H.264 in MP4, the format
// every site and phone plays, or VP9 in WebM. The frames are converted to
// YUV (BT.709, limited range, as players assume) and encoded at a constant
// quality. H.264 takes 4:2:0, colour at half the resolution, since phones
// and browsers play no other: a one-pixel coloured line loses much of its
// colour there, a wider pen less. VP9 takes 4:4:4 (profile 1, which the
// browsers that play WebM play), so even one-pixel lines keep their
// colours within a few levels (README "Video"). A frame equal to the
// one before lengthens it instead of being sent again; each frame lasts
// until the next begins (variable frame rate), and the last one as long as
// its end says, so the timing is the GIF's and WebP's. A video does not
// loop by itself: players loop it when told to.
//
// H.264 in 4:2:0 needs even sides, and its stream can hide only whole
// pairs of rows and columns: an odd width or height is padded with the
// background colour by one pixel on the right or at the bottom, which the
// video shows. VP9 keeps any size. The file is put
// together in memory, its index before the frames (so a browser can start
// playing while it loads), and written to the sink when finished.

#include "output/AnimationWriter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gyr {

enum class VideoCodec { H264, Vp9 };

// The largest side either codec is asked for here.
inline constexpr int kLargestVideoSide = 8192;

struct VideoOptions {
    VideoCodec codec = VideoCodec::H264;
    Colour background = kBlack;  // of the padding
    int framesPerSecond = 30;    // the pace the frames come at, for the encoder's rate control
    // Written into the container's metadata, name and value.
    std::vector<std::pair<std::string, std::string>> metadata;
};

class VideoAnimationWriter final : public AnimationWriter {
public:
    // Raises std::invalid_argument for a side beyond kLargestVideoSide and
    // std::runtime_error when FFmpeg lacks the encoder or fails.
    VideoAnimationWriter(ByteSink& out, int width, int height, VideoOptions options);
    ~VideoAnimationWriter() override;
    VideoAnimationWriter(const VideoAnimationWriter&) = delete;
    VideoAnimationWriter& operator=(const VideoAnimationWriter&) = delete;

    void addFrame(const PixelBuffer& picture, AnimationTime end) override;
    void finish() override;

    struct Encoder;  // FFmpeg's contexts

private:
    void sendWaiting(std::int64_t end);

    ByteSink& out_;
    int width_;
    int height_;
    std::unique_ptr<Encoder> encoder_;
    PixelBuffer before_;           // the last frame given
    bool waiting_ = false;         // before_ is not sent yet
    std::int64_t waitingStart_ = 0;  // its start, in the stream's time base
    std::int64_t end_ = 0;         // of the last frame given
    bool finished_ = false;
};

} // namespace gyr
