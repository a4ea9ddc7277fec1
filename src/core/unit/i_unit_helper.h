#pragma once
/// A unit as every other part of the game sees it, with access to its view, move,
/// combat, destruct and command parts.

#include <array>
#include <string>

#include "base/ref.h"
#include "core/unit/i_targetable_helper.h"

namespace varnholt::kestrane::core {

class IUnitViewHelper;
class IUnitMoveHelper;
class IUnitCombatHelper;
class IUnitDestructHelper;
class IUnitCommandHelper;
enum class UnitType;

class IUnitHelper : public ITargetableHelper {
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
    virtual base::Ref<IUnitCommandHelper> GetCommandHelper() = 0;
};

}  // namespace varnholt::kestrane::core
