#pragma once
/// A projectile in flight: bullet, grenade, rocket, shell or flame burst. It knows
/// its attacker and target, where it is and how far it has flown, the damage a hit
/// does and the effect it makes on each surface. Points are world positions.

#include "base/ref.h"
#include "core/maths/transformation_helper.h"
#include "core/projectiles/impact_material_id.h"

namespace varnholt::kestrane::core {

class IImpactEffectHelper;
class ITargetableHelper;
class IUnitHelper;

class IProjectileHelper {
public:
    virtual ~IProjectileHelper() = default;
    virtual base::Ref<ITargetableHelper> GetTarget() = 0;
    /// The unit that fired it.
    virtual base::Ref<IUnitHelper> GetAttacker() = 0;
    /// World units flown since the hit sweep started.
    virtual float GetMoveDistance() = 0;
    /// The way it faces, unit length.
    virtual Vector3 GetDirection() = 0;
    virtual Vector3 GetPosition() = 0;
    virtual void SetPosition(const Vector3& xyz) = 0;
    /// 0 for projectiles without an area effect.
    virtual float GetAOERadius() = 0;
    /// Launches with velocity scattered within accuracyModifier degrees.
    virtual void SetInitialVelocity(const Vector3& velocity, float accuracyModifier) = 0;
    virtual void ApplyTorque(const Vector3& torque) = 0;
    /// Ends the projectile (a pooled one is only deactivated).
    virtual void Destroy() = 0;
    virtual bool IsActive() = 0;
    /// The damage a hit does now; 0 for projectiles that damage by area.
    virtual float GetImpactDamage() = 0;
    virtual void ClearTarget() = 0;
    /// The effect for that surface; may be empty.
    virtual base::Ref<IImpactEffectHelper> GetImpactEffect(ImpactMaterialId impactMaterialId) = 0;
};

}  // namespace varnholt::kestrane::core
