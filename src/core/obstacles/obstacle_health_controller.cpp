/*
 * Tracks health together with a destroyed flag, which blocks further damage, healing and destruct
 * calls until ResetHealth clears it. Each change is reported through Changed with the new health
 * and the signed difference.
 */
#include "core/obstacles/obstacle_health_controller.h"

#include <algorithm>
#include <cmath>

namespace varnholt::kestrane::core {

void ObstacleHealthController::ApplyDamage(float damage, float resistivity) {
    if (destroyed_ || !std::isfinite(damage) || damage < 0)
        return;
    // With resistivity 0.25 a hit of 40 takes 30, so 100 drops to 70 and the reported delta is
    // -30.
    const float taken = (1 - resistivity) * damage;
    const float before = health_;
    health_ = std::max(0.0f, health_ - taken);
    Changed(health_ - before);
    // The flag is tested again because the helper, called just above, may already have destroyed
    // the obstacle through HandleDestroy.
    if (health_ <= 0 && !destroyed_) {
        destroyed_ = true;
        if (helper_)
            helper_->HandleDoDestruct();
    }
}

void ObstacleHealthController::AddHealth(float delta) {
    if (destroyed_ || !std::isfinite(delta))
        return;
    const float before = health_;
    // The delta reported is what the clamp let through: 50 added to 80 with a start health of 100
    // reports 20.
    health_ = std::clamp(health_ + delta, 0.0f, startHealth_);
    Changed(health_ - before);
}

void ObstacleHealthController::ResetHealth() {
    destroyed_ = false;
    const float before = health_;
    health_ = startHealth_;
    Changed(health_ - before);
}

void ObstacleHealthController::HandleDestroy() {
    if (destroyed_)
        return;
    const float before = health_;
    health_ = 0;
    // Set before the helper is called, so that a hit it deals in response is ignored.
    destroyed_ = true;
    Changed(health_ - before);
    if (helper_)
        helper_->HandleDoDestruct();
}

void ObstacleHealthController::Changed(float delta) {
    if (helper_)
        helper_->HandleHealthChanged(health_, delta);
}

}  // namespace varnholt::kestrane::core
