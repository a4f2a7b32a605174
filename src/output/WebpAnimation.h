// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Animated WebP through libwebp's animation encoder, lossless: every frame
// decodes to exactly the pixels it was given. The encoder compares each
// frame with the one before and stores only the rectangle that changed
// (its offsets rounded down to even pixels, as WebP requires), with the
// unchanged pixels inside it transparent; a frame equal to the one before
// lengthens that frame instead. No key frames are inserted. Durations are
// in milliseconds; the animation loops forever.
//
// The encoder keeps three whole canvases of its own beside the caller's
// frame, and every encoded frame until the end, when the file is put
// together in memory and written: about 16 bytes a pixel plus twice the
// file's size.

#include "output/AnimationWriter.h"

#include <cstdint>
#include <string>
#include <string_view>

struct WebPAnimEncoder;

namespace gyr {

// WebP's largest side.
inline constexpr int kLargestWebpSide = 16383;

class WebpAnimationWriter final : public AnimationWriter {
public:
    // background: the colour a viewer may show around the animation;
    // settings: the animation's settings text, kept in a chunk of its own
    // (HeldSettings.h) when given. Raises std::invalid_argument for a side
    // beyond kLargestWebpSide and std::runtime_error when libwebp fails.
    WebpAnimationWriter(ByteSink& out, int width, int height, Colour background, std::string_view settings = {});
    ~WebpAnimationWriter() override;
    WebpAnimationWriter(const WebpAnimationWriter&) = delete;
    WebpAnimationWriter& operator=(const WebpAnimationWriter&) = delete;

    void addFrame(const PixelBuffer& picture, AnimationTime end) override;
    void finish() override;

private:
    [[noreturn]] void fail(const char* what);

    ByteSink& out_;
    std::string settings_;
    int width_;
    int height_;
    WebPAnimEncoder* encoder_ = nullptr;
    std::int64_t endMs_ = 0;  // of the last frame given
    bool anyFrame_ = false;
    bool finished_ = false;
};

} // namespace gyr
