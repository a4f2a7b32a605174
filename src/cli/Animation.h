// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Animations of a figure, written as animated GIF or WebP:
//
// - draw: the pen drawing the figure. The figure is drawn once, in step
//   order, and frame k of F shows the first ceil(k * S / F) of its S drawn
//   segments (segments of no length, where the pen stays on its pixel, are
//   not drawn and not counted), so the pen moves at an even pace along the
//   line. The legend comes with the last frame, as the drawing writes it
//   after the curve; the last frame is the still picture of the same
//   settings, pixel for pixel. The hold lengthens the last frame.
// - hole, colour: the pictures of the window's pen-hole or colour-position
//   series, drawn as the series draws them, one frame each; a loop with no
//   hold.
//
// Frame k (from 0) ends at (k + 1) / fps seconds, the last frame of a
// drawing the hold later.

#include "cli/Options.h"
#include "cli/PictureWriters.h"
#include "output/AnimationWriter.h"

#include <cstdint>
#include <memory>

namespace gyr::cli {

// The moment frame `frame` (from 0) of `count` ends.
AnimationTime FrameEnd(std::int32_t frame, std::int32_t count, const AnimationSettings& animation);

// The segment counts after which the frames of a drawing of `segments`
// segments end, but the last (which also holds the legend): ceil(k * S / F)
// for k = 1 … F - 1.
std::vector<std::int64_t> DrawingFrameMarks(std::int64_t segments, std::int32_t frames);

// The writer of the job's format (gif or webp).
std::unique_ptr<AnimationWriter> MakeAnimationWriter(const PictureJob& job, ByteSink& out);

// Draws the animation of the job's figure and writes it into out.
void WriteAnimation(const PictureJob& job, const AnimationSettings& animation, ByteSink& out);

} // namespace gyr::cli
