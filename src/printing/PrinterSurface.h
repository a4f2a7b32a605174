// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The surface of a printer page: draws through a painter that is active on
// the page, in printer pixels with the origin at the top left of the
// printable area.

#include "surface/SurfaceState.h"

class QPainter;

namespace gyr {

class PrinterSurface final : public SurfaceState {
public:
    explicit PrinterSurface(QPainter& painter);

    void setPenColour(Colour c) override;
    void setPenWidth(int width) override;

    void rectangle(int x1, int y1, int x2, int y2) override;
    void lineTo(int x, int y) override;
    // One polyline per run of segments in one colour, joined round.
    void drawPath(std::span<const PathPoint> points) override;

    void textOut(int x, int y, std::string_view text) override;

private:
    void applyPen();

    QPainter& painter_;
};

} // namespace gyr
