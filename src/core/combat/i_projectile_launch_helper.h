#pragma once
/// How a unit's weapon sets one of its projectiles on its way. The projectile's
/// component implements it beside `IProjectileHelper`; the weapon makes the projectile
/// from its template (or takes a free one from its pool) and hands it the shot.

#include "base/ref.h"

namespace varnholt::kestrane::core {

class ITargetableHelper;
class IUnitHelper;

class IProjectileLaunchHelper {
public:
    virtual ~IProjectileLaunchHelper() = default;
    /// Puts the projectile at the source unit's projectile origin and launches it at
    /// the target, scattered by the unit's accuracy and rank.
    virtual void Launch(base::Ref<IUnitHelper> sourceUnit, base::Ref<ITargetableHelper> target) = 0;
    /// The projectile is pooled: ending it deactivates it instead of destroying it.
    virtual bool KeepAlive() = 0;
};

}  // namespace varnholt::kestrane::core
