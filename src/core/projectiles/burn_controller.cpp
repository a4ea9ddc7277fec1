#include "core/projectiles/burn_controller.h"

#include "core/destruction/i_destructible_helper.h"

namespace varnholt::kestrane::core {

void BurnController::Start(base::Ref<IDestructibleHelper> holder, bool deals) {
    destructible = holder;
    dealsDamage = deals;
    life = maxLife;
    tick = kTickInterval;
}

bool BurnController::Update(float deltaTimeSeconds) {
    life -= deltaTimeSeconds;
    tick -= deltaTimeSeconds;
    // The last tick of the frame in which the burn runs out still lands.
    if (tick <= 0) {
        if (dealsDamage && destructible) {
            destructible->ApplyDamage(damageOverTime);
        }
        tick = kTickInterval;
    }
    return life > 0;
}

}  // namespace varnholt::kestrane::core
