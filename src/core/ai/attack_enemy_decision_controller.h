#pragma once
/// Which enemy units an AI unit can attack from where it stands. The squad must have
/// sighted an enemy first: the unit itself, or any member formed up in its squad's
/// formation, within 0.95 of its combat range. Then every valid enemy in attack range
/// (strictly between 0.1 and 0.9 of the unit's combat range) whose line of fire is
/// clear, from the unit or from one of its sub-units, is a target, nearest first. The
/// physics questions go to IAttackEnemyDecisionHelper.

#include <vector>

#include "base/ref.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IAIUnitHelper;
class IAIUtilsHelper;
class IAttackEnemyDecisionHelper;
class ITeamHelper;
class ITreeOwner;
class IUnitHelper;
class Squad;

class AttackEnemyDecisionController {
public:
    /// Records the targets in the AI unit; yes when there is at least one.
    bool Decide(base::Ref<ITreeOwner> owner);
    std::vector<base::Ref<IUnitHelper>> EvaluateTargets(base::Ref<IAIUnitHelper> aiUnit);
    /// The sighting range: 0.95 of the unit's combat range.
    float GetDetectRange(base::Ref<IUnitHelper> unit);
    bool EnemyIsInAttackRange(base::Ref<IAIUnitHelper> aiUnit, base::Ref<IUnitHelper> enemyUnit);
    /// The AI unit's combat range.
    float GetProjectileRange(base::Ref<IAIUnitHelper> aiUnit);
    /// The line of fire is clear and no unit of the shooter's team is in the blast.
    /// team is not consulted.
    bool ValidateAttack(base::Ref<IAIUtilsHelper> aiUtils, base::Ref<ITeamHelper> team,
                        base::Ref<IUnitHelper> unit, base::Ref<IUnitHelper> enemyUnit,
                        const std::vector<base::Ref<IUnitHelper>>& teamUnits);
    /// ValidateAttack holds for at least one valid sub-unit of the AI unit.
    bool ValidateSubUnitAttacks(base::Ref<IAIUtilsHelper> aiUtils, base::Ref<ITeamHelper> team,
                                base::Ref<IAIUnitHelper> aiUnit, base::Ref<IUnitHelper> enemyUnit,
                                const std::vector<base::Ref<IUnitHelper>>& teamUnits);
    bool TargetIsBlocked(base::Ref<IUnitHelper> unit, base::Ref<IUnitHelper> enemyUnit);
    bool AnyTeamUnitsInProjectileAoE(base::Ref<IAIUtilsHelper> aiUtils, base::Ref<IUnitHelper> unit,
                                     base::Ref<IUnitHelper> target,
                                     const std::vector<base::Ref<IUnitHelper>>& teamUnits);
    /// Null when the unit is in no squad.
    Squad* GetCurrentSquad(base::Ref<IAIUnitHelper> aiUnit);
    /// The enemies the unit sights, from its projectile origin.
    std::vector<base::Ref<IUnitHelper>> GetUnitsInRange(
        base::Ref<IAIUtilsHelper> aiUtils, base::Ref<IUnitHelper> unit,
        const std::vector<base::Ref<IUnitHelper>>& enemyUnits);

    void SetAttackEnemyDecisionHelper(base::Ref<IAttackEnemyDecisionHelper> helper) {
        attackEnemyDecisionHelper_ = helper;
    }

private:
    base::Ref<IAttackEnemyDecisionHelper> attackEnemyDecisionHelper_;
    TransformationHelper transformationHelper_;
};

}  // namespace varnholt::kestrane::core
