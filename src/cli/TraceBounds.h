// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A surface that only keeps the box around every point the pen visits.

#include "render/PointBox.h"
#include "surface/SurfaceState.h"

#include <span>

namespace gyr::cli {

class BoundsSurface final : public SurfaceState {
public:
    void rectangle(int, int, int, int) override {}
    void moveTo(int x, int y) override
    {
        SurfaceState::moveTo(x, y);
        box_.add(x, y);
    }
    void lineTo(int x, int y) override { moveTo(x, y); }
    void drawPath(std::span<const PathPoint> points) override
    {
        for (const PathPoint& p : points)
            box_.add(p.x, p.y);
        if (!points.empty())
            SurfaceState::moveTo(points.back().x, points.back().y);
    }
    void textOut(int, int, std::string_view) override {}

    const PointBox& box() const noexcept { return box_; }

private:
    PointBox box_;
};

} // namespace gyr::cli
