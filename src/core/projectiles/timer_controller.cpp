/*
 * Runs the fuse down even without an owner, so one set late is told at its next update.
 */
#include "core/projectiles/timer_controller.h"

#include "core/projectiles/i_timer_helper.h"

namespace varnholt::kestrane::core {

void TimerController::Update(float deltaTimeSeconds) {
    timer -= deltaTimeSeconds;
    if (timer <= 0 && timerHelper) {
        timerHelper->HandleTimerComplete();
    }
}

}  // namespace varnholt::kestrane::core
