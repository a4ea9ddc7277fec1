#pragma once
/// Counts frames a second and shows their mean every `updateInterval` seconds. It is
/// given the frame's game time, which the time scale stretches, and the time scale, and
/// divides the one back by the other: a steady 50 frames a second shows 50 at any scale.
/// A frame whose time is 0 or not a number (the game at time scale 0, a clock that did
/// not move) is not counted, so the mean never becomes infinite or NaN.

#include <string>

#include "base/ref.h"
#include "core/debug/i_fps_counter_helper.h"

namespace varnholt::kestrane::core {

class FPSCounterController {
public:
    void Init();
    void Update(float deltaTimeSeconds, float timeScale);
    void SetFPSCounterHelper(base::Ref<IFPSCounterHelper> helper) { fpsCounterHelper_ = std::move(helper); }

    float GetUpdateInterval() const { return updateInterval_; }

private:
    base::Ref<IFPSCounterHelper> fpsCounterHelper_;
    float updateInterval_ = 0.5f;  // seconds of game time between display updates
    float fpsAccumulated_ = 0;
    int intervalFrameCount_ = 0;
    float timeRemaining_ = 0;
    /// A two-decimal format for the rate, kept for a finer display; the rate is shown
    /// as a whole number.
    std::string outputFormatCode_ = "F2";
};

}  // namespace varnholt::kestrane::core
