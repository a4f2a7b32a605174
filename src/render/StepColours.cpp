#include "render/StepColours.h"

#include "platform/Int32.h"
#include "render/WheelColor.h"

#include <limits>

namespace gyr {

StepColours::StepColours(const Figure& fig, std::int32_t cp) : fig_(fig), cp_(cp)
{
    start_ = MulWrap(cp, fig.angle);
    bandSteps_ = static_cast<std::int64_t>(fig.angle) * fig.slow;
    // Every start + i, i = 0 … N, then lies in 0 … 2^31 - 1, where both
    // truncating divisions of BandOf are floor divisions.
    for (int k = 0; k < kWheelSize; ++k)
        wheelColours_[static_cast<std::size_t>(k)] = colourOfBand(k);
    counting_ = fig.angle > 0 && fig.slow > 0 && start_ >= 0 && fig.N >= 0 &&
                start_ + fig.N <= std::numeric_limits<std::int32_t>::max();
}

Colour StepColours::colourOfBand(std::int32_t band) { return WheelColor(band); }

void StepColours::jumpTo(std::int64_t step)
{
    band_ = (start_ + step) / bandSteps_;
    bandEnd_ = (band_ + 1) * bandSteps_ - start_;
    wheel_ = static_cast<int>(band_ % kWheelSize);
    colour_ = wheelColours_[static_cast<std::size_t>(wheel_)];
}

} // namespace gyr
