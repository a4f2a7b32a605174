// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a drawing animation shares its figure out over its frames: after how
// many of the curve's drawn points (DrawnPoints.h) each frame ends.
//
// The frames begin with the first segment that can show on the picture
// (segments before it, of a pen swinging in from beyond the picture's edge,
// come with the first frame), so no frame shows nothing. Frame k of F then
// shows a share s(k / F) of the rest:
//
// - even: s(u) = u, an equal share of the segments in each frame;
// - ease: s(u) = (e^(a u) - 1) / (e^a - 1), the share growing by the same
//   factor from frame to frame, with a chosen so that the first frame draws
//   one turn of the first arm (1 / cycles of the figure). A dense figure
//   thus shows its first cycles being drawn one by one before the web
//   closes; a figure of no more cycles than frames is drawn evenly (a = 0).

#include "cli/Options.h"
#include "render/DrawnPoints.h"

#include <cstdint>
#include <vector>

namespace gyr::cli {

// The point numbers after which frames 1 … F - 1 end, rising (equal ones
// are frames that show nothing new); the last frame shows the whole figure.
std::vector<std::int64_t> DrawingFrameMarks(const DrawnPoints& drawn, std::int32_t frames, Pace pace,
                                            std::int64_t cycles);

} // namespace gyr::cli
