// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Info.h"

#include "cli/JsonText.h"

#include <cstdio>

namespace gyr::cli {

std::string InfoJson(const PictureInfo& info)
{
    const FigureSettings& f = info.figure;
    JsonObject box;
    if (!info.box.empty())
        box.number("left", info.box.left).number("top", info.box.top).number("right", info.box.right).number("bottom", info.box.bottom);

    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.6f", info.seconds);
    JsonObject json;
    // "file" holds null when there is none. "settings" is inserted raw, as text that is already
    // JSON.
    json.text("name", info.name).raw("file", info.file ? JsonString(*info.file) : std::string("null"));
    json.text("format", InfoOf(info.format).name).raw("settings", info.settings);
    // The count is widened to long long before it is multiplied: cycleCount 2 and slow 3 give 2 ×
    // 3 × 360 + 1 = 2161.
    json.number("cycle_count", f.cycleCount).number("points", static_cast<long long>(f.cycleCount) * f.slow * 360 + 1);
    json.number("exact_fallbacks", info.stats.exactSteps);
    // An empty box gives null. Seconds are inserted raw with six decimals, as "%.6f" wrote them.
    json.raw("bounding_box", info.box.empty() ? std::string("null") : box.str()).raw("seconds", seconds);
    // The "plot" object appears only when plot details exist; it nests the paper size in mm under
    // "paper_mm".
    if (const auto& plot = info.plot) {
        JsonObject paper;
        paper.real("width", plot->paper.width).real("height", plot->paper.height).real("margin", plot->paper.margin);
        JsonObject pen;
        pen.raw("paper_mm", paper.str()).number("pens", static_cast<long long>(plot->pens));
        pen.number("pen_lifts", plot->travel.penLifts).real("pen_down_mm", plot->travel.penDown);
        pen.real("pen_up_mm", plot->travel.penUp).real("pen_up_mm_as_traced", plot->travel.penUpInTracedOrder);
        json.raw("plot", pen.str());
    }
    return json.str();
}

} // namespace gyr::cli
