// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Animated GIF through giflib: the colour table of GifPalette, frames after
// the first as the rectangle that changed, with its unchanged pixels
// transparent (or, where it packs smaller, only those of other colours
// than the background, or none) and each frame left in place for the next
// ("do not dispose"), each in the shortest codes its entries allow, delays
// in centiseconds, looping forever (the NETSCAPE2.0 extension). Written to the sink frame by frame; only the picture before
// and the frame waiting for its delay are kept.

#include "output/AnimationWriter.h"
#include "output/GifPalette.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace gyr {

class GifAnimationWriter final : public AnimationWriter {
public:
    // settings: the animation's settings text, kept in a comment before
    // the first frame (HeldSettings.h) when given. Raises
    // std::runtime_error when giflib fails, or the sink's own error.
    GifAnimationWriter(ByteSink& out, int width, int height, std::string_view settings = {});
    ~GifAnimationWriter() override;
    GifAnimationWriter(const GifAnimationWriter&) = delete;
    GifAnimationWriter& operator=(const GifAnimationWriter&) = delete;

    void addFrame(const PixelBuffer& picture, AnimationTime end) override;
    void finish() override;

    // The longest delay one frame can carry: a longer one continues in
    // empty frames.
    static constexpr std::int64_t kLongestDelay = 65535;

    struct Gif;  // giflib's file and what its callback needs

private:
    // A frame waits until the next shows whether it changes anything.
    struct Frame {
        PixelRect rect;
        std::vector<std::uint8_t> indices;  // rect's pixels, row by row
        bool transparent = false;           // unchanged pixels are kTransparent
        std::int64_t endCs = 0;
    };

    void writeFrame(Frame& frame);
    // The bytes the rectangle's entries take packed (on the trial stream).
    std::size_t packedSize(const PixelRect& rect, const std::vector<std::uint8_t>& indices, bool transparent);
    void check(int giflibStatus, const char* what);

    std::unique_ptr<Gif> gif_;
    int width_;
    int height_;
    GifPalette palette_;
    PixelBuffer before_;                 // the last frame given
    std::vector<std::uint8_t> shown_;    // what a viewer shows now, as entries
    std::uint8_t background_ = 0;        // the entry most of the first frame shows
    std::optional<Frame> waiting_;
    std::int64_t writtenEndCs_ = 0;
    bool finished_ = false;
};

} // namespace gyr
