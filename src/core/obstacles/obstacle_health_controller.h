#pragma once
/// The health of a destructible obstacle: it starts at 100, loses (1 - resistivity) of
/// every hit, never drops below 0, and on reaching 0 is destroyed once; later hits are
/// ignored. The owner is told of each change and of the destruction.

#include "base/ref.h"
#include "core/destruction/i_destructible_helper.h"

namespace varnholt::kestrane::core {

class ObstacleHealthController {
public:
    template <class S>
    static void Describe(S& schema) {
        schema.Field("startHealth", &ObstacleHealthController::startHealth_);
    }

    /// The owner hears HandleHealthChanged after every change and HandleDoDestruct once.
    void SetDestructibleHelper(base::Ref<IDestructibleHelper> helper) { helper_ = helper; }

    float GetHealth() const { return health_; }
    bool HealthDepleted() const { return destroyed_ || health_ <= 0; }
    /// A hit. Negative, NaN and infinite damage change nothing.
    void ApplyDamage(float damage, float resistivity);
    /// Healing up to the start health; nothing once destroyed.
    void AddHealth(float delta);
    void ResetHealth();
    /// Destroys at once, whatever the health (once, like a last hit).
    void HandleDestroy();

private:
    void Changed(float delta);

    float startHealth_ = 100;
    float health_ = 100;
    bool destroyed_ = false;
    base::Ref<IDestructibleHelper> helper_;
};

}  // namespace varnholt::kestrane::core
