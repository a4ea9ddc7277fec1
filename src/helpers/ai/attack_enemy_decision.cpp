/*
 * Answers the physics and configuration questions of the controller that holds the attack rules.
 * `Decide` first notes the owner's stage and then runs the controller, which calls back into the
 * other methods; these depend on that stage. The pointer is not cleared afterwards, so it stays on
 * the stage of the latest owner.
 */
#include "helpers/ai/attack_enemy_decision.h"

#include "core/combat/i_unit_combat_helper.h"
#include "core/destruction/i_unit_destruct_helper.h"
#include "core/kestrane_exception.h"
#include "core/projectiles/i_projectile_helper.h"
#include "core/unit/i_unit_helper.h"
#include "helpers/ai/line_of_fire.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/unit/unit_helper.h"
#include "stage/physics/collider.h"
#include "stage/physics/physics.h"
#include "stage/world/math.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = RegisterDecision<AttackEnemyDecision>("AttackEnemyDecision");
}

bool AttackEnemyDecision::Decide(base::Ref<ITreeOwner> owner) {
    // Must come before the controller runs, since its callbacks read the stage.
    stage_ = &OwnerStage(owner);
    return controller_.Decide(owner);
}

base::Ref<IGameConfigHelper> AttackEnemyDecision::GetGameConfigHelper() {
    return stage_ ? GameConfigHelper::Instance(*stage_) : nullptr;
}

bool AttackEnemyDecision::TargetIsBlocked(base::Ref<IUnitHelper> unit, base::Ref<IUnitHelper> target) {
    if (!stage_)
        throw KestraneException("The attack decision was asked about a line of fire outside a decision.");
    // The sweep starts at the unit's own ground position, raised to the height of the projectile
    // origin. A unit at (10, 0, 20) with its origin at (11, 2, 23) starts at (10, 2, 20).
    Vector3 start = unit->GetPosition();
    start[1] = unit->GetProjectileOrigin()[1];
    const float distance = transformationHelper.GetDistance(start, target->GetTargetPointXYZ());
    const float range = unit->GetCombatRange();
    // The range limits are tested before the costlier sweep. With a range of 100, a target at 100
    // or at 4 counts as blocked, while one at 60 goes on to the sweep.
    if (distance >= range || distance < 0.05f * range)
        return true;
    return LineOfFireIsBlocked(*stage_, start, target, obstacleRaycastRadius_, std::nullopt);
}

bool AttackEnemyDecision::UnitsInProjectileAOE(base::Ref<IAIUtilsHelper> /*aIUtilsHelper*/,
                                               base::Ref<IUnitHelper> aiUnit, base::Ref<IUnitHelper> target,
                                               const std::vector<base::Ref<IUnitHelper>>& /*units*/) {
    base::Ref<IUnitCombatHelper> combat = aiUnit->GetCombatHelper();
    base::Ref<IProjectileHelper> projectile = combat ? combat->GetProjectile() : nullptr;
    // An area of effect of 8 gives a radius of 6. A unit without a projectile gets 0 and so
    // endangers nobody.
    const float radius = projectile ? 0.75f * projectile->GetAOERadius() : 0.0f;
    if (radius <= 0 || !stage_)
        return false;
    const int teamId = aiUnit->GetTeamId();
    // The sphere lies around the target's position, not its aim point, and a collider that merely
    // reaches into it is enough. The attacker is not left out of the search.
    for (::stage::Collider* collider : stage_->Get<::stage::Physics>().OverlapSphere(
             ::stage::ToVec3(target->GetPosition()), radius, LayerMaskOf(*stage_, unitLayer_))) {
        UnitHelper* unit = UnitHelper::GetUnitFromCollider(*collider);
        if (!unit || unit->GetTeamId() != teamId)
            continue;
        base::Ref<IUnitDestructHelper> health = unit->GetDestructHelper();
        // An own unit without a destruct helper counts as standing; only one known to be depleted
        // is ignored.
        if (!health || !health->HealthDepleted())
            return true;
    }
    return false;
}

}  // namespace varnholt::kestrane::core::stage_helpers
