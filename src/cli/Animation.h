// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Animations of a figure, written as animated GIF or WebP or as MP4 or WebM
// video:
//
// - draw: the pen drawing the figure. The figure is traced once to count
//   the points its curve is drawn through, and drawn once, in step order;
//   the frames are taken at the marks of the pace (Pace.h) as it goes. The
//   legend comes with the last frame, as the drawing writes it after the
//   curve; the last frame is the still picture of the same settings, pixel
//   for pixel. No frame comes before the first pixel of the figure: frames
//   that would show the empty picture are left out.
// - hole, colour: the pictures of the window's pen-hole or colour-position
//   series, drawn as the series draws them, one frame each, forwards or
//   there and back; a loop with no hold.
//
// With the gears shown, every frame but a drawing's last has the gear
// train drawn over it where the mechanism stands at the frame's last point
// (a loop's pictures: at the start point, step 0).
//
// Frame k (from 0) of a drawing ends at (k + 1) / fps seconds, plus the
// hold at the start, and the last frame also the hold at the end; frame k
// of a loop at (k + 1) / fps, or at (k + 1) / frames of its duration.

#include "cli/Options.h"
#include "cli/PictureWriters.h"
#include "output/AnimationWriter.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace gyr::cli {

// The moment frame `frame` (from 0) of `count` ends.
AnimationTime FrameEnd(std::int32_t frame, std::int32_t count, const AnimationSettings& animation);

// The pictures, numbered from 0, in the order a loop of `pictures` shows
// them: 0 … n - 1, and for ping-pong back down to 1.
std::vector<std::int32_t> LoopOrderOf(std::int32_t pictures, LoopOrder order);

// The frames of the options' hole or colour loop.
std::int32_t LoopFrameCount(const RenderOptions& options);

// The writer of the job's format.
std::unique_ptr<AnimationWriter> MakeAnimationWriter(const PictureJob& job, const AnimationSettings& animation,
                                                     ByteSink& out);

// Draws the animation of the job's figure, writes it into out and returns
// the bytes written. Raises OutputError when the file would pass the
// animation's largest size.
std::uint64_t WriteAnimation(const PictureJob& job, const AnimationSettings& animation, ByteSink& out);

} // namespace gyr::cli
