#pragma once
/// A unit as every other part of the game sees it, with access to its view, move,
/// combat, destruct, command and spawn-effect parts. Positions are world points;
/// rotations are x, y, z, w.

#include <array>
#include <string>

#include "base/ref.h"
#include "core/unit/i_targetable_helper.h"
#include "core/unit/unit_type.h"

namespace varnholt::kestrane::core {

class IUnitViewHelper;
class IUnitMoveHelper;
class IUnitCombatHelper;
class IUnitDestructHelper;
class IUnitCommandHelper;
class ISpawnEffectHelper;
class IAIUnitHelper;

class IUnitHelper : public virtual ITargetableHelper {
public:
    virtual UnitType GetUnitType() = 0;
    /// Stores the Validate test for later reads.
    virtual void EvaluateValidate() = 0;
    virtual bool IsGroundUnit() = 0;
    virtual float GetMoveRange() = 0;
    virtual float GetCombatRange() = 0;
    virtual int GetUnitRank() = 0;
    /// The id of the team the unit belongs to, -1 when none.
    virtual int GetTeamId() = 0;
    virtual std::string GetName() = 0;
    virtual float GetMass() = 0;
    virtual void Activate() = 0;
    virtual void MoveTo(const Vector3& moveToXYZ) = 0;
    virtual void LookAt(const Vector3& lookAtXYZ) = 0;
    virtual Vector3 GetPosition() = 0;
    virtual void SetPosition(const Vector3& xyz) = 0;
    /// x, y, z, w.
    virtual std::array<float, 4> GetRotation() = 0;
    virtual void SetPositionOnNavMesh(const Vector3& xyz) = 0;
    virtual Vector3 GetScreenPosition() = 0;
    virtual Vector3 GetProjectileOrigin() = 0;
    virtual void EnableAutoNavigate() = 0;
    virtual base::Ref<ITargetableHelper> GetTargetable() = 0;
    virtual base::Ref<IUnitViewHelper> GetUnitViewHelper() = 0;
    virtual base::Ref<IUnitMoveHelper> GetMoveHelper() = 0;
    virtual base::Ref<IUnitCombatHelper> GetCombatHelper() = 0;
    virtual base::Ref<IUnitDestructHelper> GetDestructHelper() = 0;
    /// May be empty: not every unit has a command part.
    virtual base::Ref<IUnitCommandHelper> GetCommandHelper() = 0;
    /// Empty when the unit has no spawn effect.
    virtual base::Ref<ISpawnEffectHelper> GetSpawnEffectHelper() = 0;
    virtual void DestroyUnit() = 0;
    /// Moves the point at which attackers aim to a world position.
    virtual void SetAttackPointPosition(const Vector3& position) = 0;
    /// Damage from an attacker, applied to this unit by its combat part.
    virtual void ApplyCombatDamage(base::Ref<IUnitHelper> attacker, float damage) = 0;
    /// An impulse on the unit's body, where it has one.
    virtual void TryApplyThrowForce(const Vector3& force) = 0;
    virtual void TryApplyExplosionForce(float force, const Vector3& explosionXYZ, float radius,
                                        float upwardsModifier) = 0;
    /// Empty for a unit the AI does not command.
    virtual base::Ref<IAIUnitHelper> GetAIUnitHelper() = 0;
};

}  // namespace varnholt::kestrane::core
