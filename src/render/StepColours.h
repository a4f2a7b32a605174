#pragma once
// The pen colour of each step, WheelColor(BandOf(step)), for steps asked in
// increasing order. In the usual case (positive colour angle and slow
// factor, colour position and steps that keep cp * angle + i within 32 bits
// and non-negative) the band is (cp * angle + i) div (angle * slow), and it
// advances by counting; in any other case every step asks BandOf itself.

#include "platform/Surface.h"
#include "render/Figure.h"

#include <array>
#include <cstdint>

namespace gyr {

class StepColours {
public:
    StepColours(const Figure& fig, std::int32_t cp);

    Colour at(std::int64_t step)
    {
        if (!counting_)
            return colourOfBand(BandOf(fig_, cp_, step));
        if (step < bandEnd_)
            return colour_;
        // Counting on from the band before is the usual case: with one band
        // a step, every step.
        if (band_ >= 0 && step < bandEnd_ + bandSteps_) {
            ++band_;
            bandEnd_ += bandSteps_;
            wheel_ = wheel_ == kWheelSize - 1 ? 0 : wheel_ + 1;
            colour_ = wheelColours_[static_cast<std::size_t>(wheel_)];
        } else {
            jumpTo(step);
        }
        return colour_;
    }

private:
    void jumpTo(std::int64_t step);
    static Colour colourOfBand(std::int32_t band);

    // A non-negative band's colour depends only on its remainder by 20.
    static constexpr int kWheelSize = 20;
    std::array<Colour, kWheelSize> wheelColours_{};
    int wheel_ = 0;

    const Figure& fig_;
    std::int32_t cp_;
    bool counting_ = false;
    std::int64_t start_ = 0;     // cp * angle
    std::int64_t bandSteps_ = 1; // angle * slow
    std::int64_t band_ = -1;
    std::int64_t bandEnd_ = -1;  // first step past the current band
    Colour colour_ = 0;
};

} // namespace gyr
