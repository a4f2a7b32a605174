// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pen colour of each step, WheelColor(BandOf(step)), for steps asked in
// increasing order. In the usual case (positive colour angle and slow
// factor, colour position and steps that keep colourPosition * colourAngle
// + i within 32 bits and non-negative) the band is (colourPosition *
// colourAngle + i) div (colourAngle * slow), and it advances by counting;
// in any other case every step asks BandOf itself. Everything is inline and
// held in plain values, so that in a hot loop the count can live in
// registers.

#include "render/Figure.h"
#include "render/WheelColor.h"
#include "surface/Surface.h"
#include "system/Int32.h"

#include <array>
#include <cstdint>
#include <limits>

namespace gyr {

// The colours of bands 0 … 19, which every non-negative band repeats.
inline const std::array<Colour, 20>& WheelPalette()
{
    static const std::array<Colour, 20> palette = [] {
        std::array<Colour, 20> p{};
        for (std::int32_t k = 0; k < 20; ++k)
            p[static_cast<std::size_t>(k)] = WheelColor(k);
        return p;
    }();
    return palette;
}

class StepColours {
    static constexpr int kWheelSize = 20;

public:
    StepColours(const Figure& fig, std::int32_t colourPosition)
        : fig_(&fig), palette_(WheelPalette().data()), colourPosition_(colourPosition),
          start_(MulWrap(colourPosition, fig.colourAngle)),
          bandSteps_(static_cast<std::int64_t>(fig.colourAngle) * fig.slow), bandEnd_(-1 - bandSteps_)
    {
        counting_ = Counting(fig, colourPosition);
    }

    // Whether the colours of the figure count on plainly: then every
    // start + i, i = 0 … N, lies in 0 … 2^31 - 1, where both truncating
    // divisions of BandOf are floor divisions and the band is never
    // negative, so the band is (colourPosition * colourAngle + i) div
    // (colourAngle * slow).
    static bool Counting(const Figure& fig, std::int32_t colourPosition)
    {
        const std::int64_t start = MulWrap(colourPosition, fig.colourAngle);
        return fig.colourAngle > 0 && fig.slow > 0 && start >= 0 && fig.N >= 0 &&
               start + fig.N <= std::numeric_limits<std::int32_t>::max();
    }

    Colour at(std::int64_t step)
    {
        if (!counting_)
            return WheelColor(BandOf(*fig_, colourPosition_, step));
        if (step >= bandEnd_) {
            // Counting on from the band before is the usual case: with one
            // band a step, every step.
            if (step < bandEnd_ + bandSteps_) {
                bandEnd_ += bandSteps_;
                wheel_ = wheel_ == kWheelSize - 1 ? 0 : wheel_ + 1;
            } else {
                const std::int64_t band = (start_ + step) / bandSteps_;
                bandEnd_ = (band + 1) * bandSteps_ - start_;
                wheel_ = band % kWheelSize;
            }
        }
        return palette_[wheel_];
    }

    // The colours of count steps, in increasing order.
    void fill(const std::int64_t* steps, Colour* colours, int count)
    {
        if (counting_) {
            for (int k = 0; k < count; ++k)
                colours[k] = at(steps[k]);
        } else {
            for (int k = 0; k < count; ++k)
                colours[k] = WheelColor(BandOf(*fig_, colourPosition_, steps[k]));
        }
    }

private:
    const Figure* fig_;
    const Colour* palette_;
    std::int32_t colourPosition_;
    bool counting_ = false;
    std::int64_t start_;      // colourPosition * colourAngle
    std::int64_t bandSteps_;  // colourAngle * slow
    std::int64_t bandEnd_;    // first step past the current band
    // The current band's place on the wheel; 64 bits wide so that no pixel
    // store in a drawing loop can be taken to change it.
    std::int64_t wheel_ = 0;
};

} // namespace gyr
