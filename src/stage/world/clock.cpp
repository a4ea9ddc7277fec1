/*
 * Advances game time by a scaled, capped step and real time by the unscaled, uncapped one.
 */
#include "stage/world/clock.h"

#include <algorithm>
#include <cmath>

namespace stage {

float Clock::Advance(float realSeconds, float maximumDelta) {
    // Negated so that NaN counts as 0 too.
    if (!(realSeconds > 0) || !std::isfinite(realSeconds))
        realSeconds = 0;
    unscaledDeltaTime_ = realSeconds;
    unscaledTime_ += realSeconds;
    float scaled = realSeconds * timeScale_;
    // Capped after scaling: 0.5 s at scale 2 with a cap of 0.25 adds 0.25. A cap of 0 or less is
    // off.
    if (maximumDelta > 0)
        scaled = std::min(scaled, maximumDelta);
    deltaTime_ = scaled;
    time_ += scaled;
    ++frameCount_;
    return scaled;
}

}  // namespace stage
