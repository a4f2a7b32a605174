// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The icon as a vector picture: the plate as filled outlines and the figure
// as the SVG surface writes it, on a transparent ground.

#include <string>
#include <string_view>

namespace gyr {

// The whole SVG document of an icon of size × size units.
std::string ScalableIcon(int size, std::string_view title);

} // namespace gyr
