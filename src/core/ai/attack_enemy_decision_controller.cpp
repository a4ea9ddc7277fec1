/*
 * Turns the enemy list of an AI team into the targets one unit can fire at now. Decide validates
 * the unit, hands it to EvaluateTargets and records the result. EvaluateTargets works in two
 * stages: a sighting test shared by the unit and its formation, then a filter per enemy by
 * distance, blocked line and friendly units in the blast. The last two questions are forwarded to
 * the decision helper, which must be set before an enemy reaches that filter.
 */
#include "core/ai/attack_enemy_decision_controller.h"

#include <algorithm>

#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_ai_utils_helper.h"
#include "core/ai/i_attack_enemy_decision_helper.h"
#include "core/ai/move_to_rules.h"
#include "core/ai/squad.h"
#include "core/ai/tree_owner_cast.h"
#include "core/unit/i_unit_command_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"

namespace varnholt::kestrane::core {

bool AttackEnemyDecisionController::Decide(base::Ref<ITreeOwner> owner) {
    base::Ref<IAIUnitHelper> aiUnit = AIUnitOwner(owner);
    if (!Validator::ValidateAIUnit(aiUnit))
        return false;
    const std::vector<base::Ref<IUnitHelper>> targets = EvaluateTargets(aiUnit);
    // The call is made with an empty list as well, when nothing can be attacked.
    aiUnit->AddTargets({targets.begin(), targets.end()});
    return !targets.empty();
}

std::vector<base::Ref<IUnitHelper>> AttackEnemyDecisionController::EvaluateTargets(
    base::Ref<IAIUnitHelper> aiUnit) {
    Squad* squad = GetCurrentSquad(aiUnit);
    // This check also covers a unit without an AI team, since GetCurrentSquad returns null for it;
    // the calls on aiTeam below depend on that.
    if (!squad)
        return {};
    base::Ref<IAITeamHelper> aiTeam = aiUnit->GetAITeam();
    base::Ref<IAIUtilsHelper> aiUtils = aiTeam->GetAIUtilsHelper();
    const std::vector<base::Ref<IUnitHelper>> teamUnits = aiTeam->GetTeamUnitsAll();
    const std::vector<base::Ref<IAIUnitHelper>> teamAIUnits = aiTeam->GetAITeamUnitsAll();
    const std::vector<base::Ref<IUnitHelper>> enemyUnits = aiTeam->GetEnemyUnitsAll();
    base::Ref<IUnitHelper> unit = aiUnit->GetUnit();

    // The unit's own view is tested first, so the formation is searched only when the unit sees
    // nothing itself.
    bool sighted = !GetUnitsInRange(aiUtils, unit, enemyUnits).empty();
    if (!sighted) {
        if (IFormationController* formation = squad->GetFormationController()) {
            // One sighting member is enough. It unlocks the target search but adds no targets of
            // its own, because the ranges below are still measured from this unit.
            for (const base::Ref<IAIUnitHelper>& member : formation->GetUnitsInFormation(teamAIUnits)) {
                if (member && !GetUnitsInRange(aiUtils, member->GetUnit(), enemyUnits).empty()) {
                    sighted = true;
                    break;
                }
            }
        }
    }
    if (!sighted)
        return {};

    base::Ref<ITeamHelper> team = aiUnit->GetTeam();
    std::vector<base::Ref<IUnitHelper>> targets;
    for (const base::Ref<IUnitHelper>& enemy : enemyUnits) {
        // Validation has to precede the range test, which reads the enemy's position. The range
        // test comes before the physics questions and spares them for enemies that are too near or
        // too far.
        if (!Validator::ValidateUnit(enemy) || !EnemyIsInAttackRange(aiUnit, enemy))
            continue;
        // Sub-units are asked only when the unit's own shot fails. Even then the distance was
        // taken from the AI unit, not from the sub-unit that would fire.
        if (ValidateAttack(aiUtils, team, unit, enemy, teamUnits) ||
            ValidateSubUnitAttacks(aiUtils, team, aiUnit, enemy, teamUnits))
            targets.push_back(enemy);
    }
    const Vector3 from = unit->GetPosition();
    std::sort(targets.begin(), targets.end(),
              [&](const base::Ref<IUnitHelper>& a, const base::Ref<IUnitHelper>& b) {
                  return transformationHelper_.GetDistance(from, a->GetPosition()) <
                         transformationHelper_.GetDistance(from, b->GetPosition());
              });
    return targets;
}

float AttackEnemyDecisionController::GetDetectRange(base::Ref<IUnitHelper> unit) {
    // For a combat range of 100 this gives 95, slightly beyond the attack limit of 90, so an enemy
    // at 92 can be sighted without becoming a target.
    return 0.95f * unit->GetCombatRange();
}

bool AttackEnemyDecisionController::EnemyIsInAttackRange(base::Ref<IAIUnitHelper> aiUnit,
                                                         base::Ref<IUnitHelper> enemyUnit) {
    const float range = GetProjectileRange(aiUnit);
    const float distance =
        transformationHelper_.GetDistance(aiUnit->GetUnit()->GetPosition(), enemyUnit->GetPosition());
    // Both bounds are exclusive: at a range of 100, an enemy at exactly 90 is out.
    return distance > MoveToRules::kNearestAttackShare * range && distance < 0.9f * range;
}

float AttackEnemyDecisionController::GetProjectileRange(base::Ref<IAIUnitHelper> aiUnit) {
    return aiUnit->GetUnit()->GetCombatRange();
}

bool AttackEnemyDecisionController::ValidateAttack(base::Ref<IAIUtilsHelper> aiUtils,
                                                   base::Ref<ITeamHelper> /*team*/,
                                                   base::Ref<IUnitHelper> unit,
                                                   base::Ref<IUnitHelper> enemyUnit,
                                                   const std::vector<base::Ref<IUnitHelper>>& teamUnits) {
    // The blast is examined only when the line of fire is clear.
    return !TargetIsBlocked(unit, enemyUnit) &&
           !AnyTeamUnitsInProjectileAoE(aiUtils, unit, enemyUnit, teamUnits);
}

bool AttackEnemyDecisionController::ValidateSubUnitAttacks(
    base::Ref<IAIUtilsHelper> aiUtils, base::Ref<ITeamHelper> team, base::Ref<IAIUnitHelper> aiUnit,
    base::Ref<IUnitHelper> enemyUnit, const std::vector<base::Ref<IUnitHelper>>& teamUnits) {
    // A unit without a command helper has no sub-units to shoot for it.
    base::Ref<IUnitCommandHelper> command = aiUnit->GetUnit()->GetCommandHelper();
    if (!command)
        return false;
    for (const base::Ref<IUnitHelper>& subUnit : command->GetSubUnits()) {
        if (Validator::ValidateUnit(subUnit) && ValidateAttack(aiUtils, team, subUnit, enemyUnit, teamUnits))
            return true;
    }
    return false;
}

bool AttackEnemyDecisionController::TargetIsBlocked(base::Ref<IUnitHelper> unit,
                                                    base::Ref<IUnitHelper> enemyUnit) {
    return attackEnemyDecisionHelper_->TargetIsBlocked(unit, enemyUnit);
}

bool AttackEnemyDecisionController::AnyTeamUnitsInProjectileAoE(
    base::Ref<IAIUtilsHelper> aiUtils, base::Ref<IUnitHelper> unit, base::Ref<IUnitHelper> target,
    const std::vector<base::Ref<IUnitHelper>>& teamUnits) {
    return attackEnemyDecisionHelper_->UnitsInProjectileAOE(aiUtils, unit, target, teamUnits);
}

Squad* AttackEnemyDecisionController::GetCurrentSquad(base::Ref<IAIUnitHelper> aiUnit) {
    base::Ref<IAITeamHelper> aiTeam = aiUnit->GetAITeam();
    return aiTeam ? aiTeam->FindSquad(aiUnit->GetCurrentSquad()) : nullptr;
}

std::vector<base::Ref<IUnitHelper>> AttackEnemyDecisionController::GetUnitsInRange(
    base::Ref<IAIUtilsHelper> aiUtils, base::Ref<IUnitHelper> unit,
    const std::vector<base::Ref<IUnitHelper>>& enemyUnits) {
    if (!unit)
        return {};
    // Sighting is measured from the projectile origin, while EnemyIsInAttackRange measures from
    // the unit's position.
    return aiUtils->GetUnitsInRange(enemyUnits, unit->GetProjectileOrigin(), GetDetectRange(unit));
}

}  // namespace varnholt::kestrane::core
