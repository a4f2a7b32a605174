// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Animated pictures: whole frames handed over in order, each with the
// moment it ends; a writer stores in every frame after the first only the
// rectangle that changed, and a frame that changes nothing only lengthens
// the frame before it.

#include "output/ByteSink.h"
#include "surface/PixelBuffer.h"

#include <cstdint>

namespace gyr {

// A moment of an animation, from its start: seconds as an exact fraction.
struct AnimationTime {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;  // positive
};

// The moment in whole units of 1 / unitsPerSecond seconds (100 for a GIF's
// centiseconds, 1000 for WebP's milliseconds), rounded to the nearest unit,
// halves up. Frame delays are the differences of their rounded ends, so
// the rounding never adds up over the frames.
std::int64_t InUnits(AnimationTime time, std::int64_t unitsPerSecond);

class AnimationWriter {
public:
    virtual ~AnimationWriter() = default;

    // The next frame, whole, and the moment it ends. Every frame has the
    // size the writer was made for.
    virtual void addFrame(const PixelBuffer& picture, AnimationTime end) = 0;
    // Writes what is left. The animation loops forever.
    virtual void finish() = 0;
};

// The smallest rectangle holding every pixel in which the two pictures of
// one size differ; empty (left == right) when they are equal.
PixelRect ChangedRect(const PixelBuffer& before, const PixelBuffer& after);

} // namespace gyr
