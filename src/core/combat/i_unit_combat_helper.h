#pragma once
/// A unit's weapon and its fire sequence: target, rounds and shots, damage, range
/// and accuracy with their bonuses, the combat views, the face-off and the timed
/// attack. Ranges are world units, accuracy is the half-angle of the scatter cone
/// in degrees, delays are game seconds.

#include <array>
#include <functional>

#include "base/event.h"
#include "base/ref.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IAttackableHelper;
class ICombatViewPoint;
class IProjectileHelper;
class ITargetableHelper;
class IUnitCommandHelper;
class IUnitDestructHelper;

/// OnUnitDestroyed (this unit was destroyed by combat damage) and OnTargetDestroyed
/// (a target this unit damaged has died).
using UnitDestroyedEventHandler = base::Event<>;
/// OnCombatBegin: the unit's face-off begins.
using UnitCombatEventHandler = base::Event<>;
/// A projectile the unit has just emitted.
using UnitCombatProjectileEventHandler = base::Event<base::Ref<IProjectileHelper>>;

class IUnitCombatHelper {
public:
    virtual ~IUnitCombatHelper() = default;
    /// May be empty.
    virtual base::Ref<ITargetableHelper> GetCurrentTarget() = 0;
    /// The point at which the current target is aimed at.
    virtual Vector3 GetTargetPosition() = 0;
    virtual void SetTarget(base::Ref<ITargetableHelper> target) = 0;
    /// The projectile template.
    virtual base::Ref<IProjectileHelper> GetProjectile() = 0;
    virtual int GetShotsPerRound() = 0;
    /// With the rounds bonus.
    virtual int GetMaxRounds() = 0;
    /// The range bonus, a fraction.
    virtual float GetBonusRange() = 0;
    virtual base::Ref<IProjectileHelper> EmitProjectile(base::Ref<ITargetableHelper> target) = 0;
    /// One of the unit's combat view points, drawn at random.
    virtual base::Ref<ICombatViewPoint> GetCombatViewPoint() = 0;
    /// World position of the camera pose.
    virtual Vector3 GetCombatViewPosition(base::Ref<ICombatViewPoint> viewPoint) = 0;
    /// World rotation, x, y, z, w.
    virtual std::array<float, 4> GetCombatViewRotation(base::Ref<ICombatViewPoint> viewPoint) = 0;
    virtual base::Ref<IAttackableHelper> GetAttackable() = 0;
    /// May be empty.
    virtual base::Ref<IUnitCommandHelper> GetUnitCommandHelper() = 0;
    virtual base::Ref<IUnitDestructHelper> GetUnitDestructHelper() = 0;
    /// The bonuses back to 0.
    virtual void Reset() = 0;
    /// Damage of one hit, with the damage bonus.
    virtual float GetDamage() = 0;
    /// Sets the damage before bonuses.
    virtual void SetDamage(float value) = 0;
    /// With the range bonus.
    virtual float GetRange() = 0;
    /// How far away an enemy counts as a threat.
    virtual float GetThreatRange() = 0;
    /// With the accuracy bonus.
    virtual float GetAccuracyModifier() = 0;
    /// Raises OnUnitDestroyed.
    virtual void HandleUnitDestroyed() = 0;
    /// Raises OnTargetDestroyed.
    virtual void HandleTargetDestroyed() = 0;
    virtual bool HasCombatView() = 0;
    /// Turns the unit (and its current sub-units) to face their targets; done when all have.
    virtual void HandleStartFaceOff(std::function<void()> done, bool trackTarget) = 0;
    /// The timed group attack: starts firing after delay; done when it has finished.
    virtual void HandleStartAttack(base::Ref<ITargetableHelper> target, float delay,
                                   std::function<void()> done) = 0;
    /// Releases the sub-units of the attack.
    virtual void HandleUnitCombatEnded() = 0;
    /// The current target is set and may still be attacked.
    virtual bool ValidateTarget() = 0;
    virtual UnitDestroyedEventHandler& OnUnitDestroyed() = 0;
    virtual UnitDestroyedEventHandler& OnTargetDestroyed() = 0;
    virtual UnitCombatEventHandler& OnCombatBegin() = 0;
};

}  // namespace varnholt::kestrane::core
