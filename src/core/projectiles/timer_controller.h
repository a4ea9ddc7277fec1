#pragma once
/// A fuse: counts down in game seconds and tells its owner when it has run out, at
/// that update and at every later one, so the owner ends its flight in that call.

#include "base/ref.h"

namespace varnholt::kestrane::core {

class ITimerHelper;

class TimerController {
public:
    void Init(float seconds) { timer = seconds; }
    void SetTimerHelper(base::Ref<ITimerHelper> helper) { timerHelper = helper; }
    void Update(float deltaTimeSeconds);

    base::Ref<ITimerHelper> timerHelper;
    /// Seconds left.
    float timer = 0;
};

}  // namespace varnholt::kestrane::core
