#include "core/debug/fps_counter_controller.h"

#include <cmath>

namespace varnholt::kestrane::core {

void FPSCounterController::Init() {
    timeRemaining_ = updateInterval_;
}

void FPSCounterController::Update(float deltaTimeSeconds, float timeScale) {
    const float rate = timeScale / deltaTimeSeconds;
    if (!(deltaTimeSeconds > 0) || !std::isfinite(rate))
        return;
    timeRemaining_ -= deltaTimeSeconds;
    fpsAccumulated_ += rate;
    ++intervalFrameCount_;
    if (timeRemaining_ >= 0)
        return;
    // The whole part of the mean; a thousandth more so that a steady 60, whose frame time
    // 1/60 is not exact in a float, reads 60 rather than 59.
    const float mean = fpsAccumulated_ / static_cast<float>(intervalFrameCount_);
    if (fpsCounterHelper_)
        fpsCounterHelper_->UpdateFPSView(std::to_string(static_cast<long long>(mean + 1e-3f)));
    fpsAccumulated_ = 0;
    intervalFrameCount_ = 0;
    timeRemaining_ = updateInterval_;
}

}  // namespace varnholt::kestrane::core
