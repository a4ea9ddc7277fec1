/*
 * Runs the shared projectile setup, then overrides the launch with a zero velocity.
 */
#include "core/projectiles/bomb_projectile_controller.h"

#include "core/projectiles/i_projectile_helper.h"

namespace varnholt::kestrane::core {

void BombProjectileController::Init(base::Ref<ITargetableHelper> newTarget,
                                    base::Ref<IUnitHelper> newAttacker, const Vector3& start, float newSpeed,
                                    float accuracyModifier) {
    // The base call comes first because it stores the attacker that is read below, and so that the
    // velocity set here is the last one applied.
    ProjectileController::Init(newTarget, newAttacker, start, newSpeed, accuracyModifier);
    if (projectileHelper)
        projectileHelper->SetInitialVelocity(GetLaunchVelocity(attacker), 0);
}

Vector3 BombProjectileController::GetLaunchVelocity(const base::Ref<IUnitHelper>& /*attacker*/) const {
    return {0, 0, 0};
}

}  // namespace varnholt::kestrane::core
