// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A surface whose pen keeps the width it was given (--pen-width), whatever
// width the drawing sets. The tracer may paint the pixels behind it
// directly: they get the same pen.

#include "surface/ForwardingSurface.h"

namespace gyr::cli {

class FixedPenSurface final : public ForwardingSurface {
public:
    FixedPenSurface(Surface& target, int width) : ForwardingSurface(target), width_(width) {}

    void setPenWidth(int) override { target().setPenWidth(width_); }
    PixelSurface* pixelSurface() noexcept override { return target().pixelSurface(); }

private:
    int width_;
};

} // namespace gyr::cli
