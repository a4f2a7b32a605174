// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Animated WebP, lossless: every frame decodes to exactly the pixels it was
// given. Each frame after the first stores only the rectangle that changed
// (its offsets rounded down to even pixels, as WebP requires), its
// unchanged pixels transparent and blended over the frame before; a frame
// equal to the one before lengthens that frame instead. The frames are
// encoded by libwebp on every thread the program may use (Workers.h), a
// few at a time, and put together by libwebp's muxer at the end.
// Durations are in milliseconds; the animation loops forever.
//
// Beside the caller's frame the writer keeps the picture shown so far, the
// rectangles being encoded (up to one a thread) and every encoded frame
// until the end, when the file is put together in memory and written:
// about 8 bytes a pixel and a 4 a thread, plus twice the file's size.

#include "output/AnimationWriter.h"
#include "output/Compression.h"

#include <cstdint>
#include <deque>
#include <future>
#include <string>
#include <string_view>
#include <vector>

namespace gyr {

// WebP's largest side.
inline constexpr int kLargestWebpSide = 16383;

class WebpAnimationWriter final : public AnimationWriter {
public:
    // background: the colour a viewer may show around the animation;
    // settings: the animation's settings text, kept in a chunk of its own
    // (HeldSettings.h) when given. Raises std::invalid_argument for a side
    // beyond kLargestWebpSide and std::runtime_error when libwebp fails.
    WebpAnimationWriter(ByteSink& out, int width, int height, Colour background,
                        Compression compression = Compression::Default, std::string_view settings = {});
    ~WebpAnimationWriter() override;
    WebpAnimationWriter(const WebpAnimationWriter&) = delete;
    WebpAnimationWriter& operator=(const WebpAnimationWriter&) = delete;

    void addFrame(const PixelBuffer& picture, AnimationTime end) override;
    void finish() override;

private:
    struct Frame {
        PixelRect rect;
        bool blend = false;
        std::int64_t endMs = 0;
        std::future<std::vector<std::uint8_t>> encoding;
        std::vector<std::uint8_t> encoded;
    };

    // Hands the frame's pixels to a thread to encode, keeping no more
    // encodings in flight than there are threads.
    void encode(Frame& frame, std::vector<std::uint32_t> argb);

    ByteSink& out_;
    std::string settings_;
    int width_;
    int height_;
    Colour background_;
    int level_;           // libwebp's lossless preset
    PixelBuffer shown_;   // what the frames so far show
    std::deque<Frame> frames_;
    std::size_t encodedUpTo_ = 0;  // frames whose encoding was collected
    bool finished_ = false;
};

} // namespace gyr
