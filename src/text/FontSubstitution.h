// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace gyr {

// Maps the faces the program names ("ＭＳ Ｐゴシック" for the controls,
// "Times New Roman" for the legend) onto installed faces, so the look does
// not depend on a fontconfig alias. Call once after the application object
// exists.
void RegisterFontSubstitutions();

} // namespace gyr
