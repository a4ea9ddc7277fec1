#pragma once
/// The bomb's flight model: a bomb is let go, not thrown. It starts at rest where it
/// is released (the bomber's speed is not passed on) and falls under gravity alone.

#include "core/projectiles/projectile_controller.h"

namespace varnholt::kestrane::core {

class BombProjectileController : public ProjectileController {
public:
    /// Stores target, attacker, start and speed, then releases the bomb at rest,
    /// without scatter.
    void Init(base::Ref<ITargetableHelper> target, base::Ref<IUnitHelper> attacker, const Vector3& startXYZ,
              float speed, float accuracyModifier) override;
    /// Zero, whatever the attacker's motion.
    Vector3 GetLaunchVelocity(const base::Ref<IUnitHelper>& attacker) const;
};

}  // namespace varnholt::kestrane::core
