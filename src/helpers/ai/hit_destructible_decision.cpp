/*
 * Picks the destructibles a breaching unit can fire at so that the blast catches an enemy and
 * stays clear of its own team, and records them on the AI unit. Each candidate goes through the
 * range, team, enemy and line of fire tests in that order, and the first failure drops it. The
 * answer is yes when at least one is left; otherwise nothing is recorded.
 */
#include "helpers/ai/hit_destructible_decision.h"

#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/tree_owner_cast.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/destruction/i_destructible_helper.h"
#include "core/projectiles/i_projectile_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"
#include "helpers/ai/detect_decision.h"
#include "helpers/obstacles/obstacle_helper.h"
#include "stage/physics/collider.h"
#include "stage/physics/physics.h"
#include "stage/world/math.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

const bool registered = RegisterDecision<HitDestructibleDecision>("HitDestructibleDecision");

// The distance must be strictly below the range, so a range of 0 finds nobody; units that fail
// validation are passed over.
bool AnyWithin(const std::vector<base::Ref<IUnitHelper>>& units, const TransformationHelper& trans,
               const Vector3& centre, float range) {
    for (const base::Ref<IUnitHelper>& unit : units)
        if (Validator::ValidateUnit(unit) && trans.GetDistance(unit->GetPosition(), centre) < range)
            return true;
    return false;
}

}  // namespace

bool HitDestructibleDecision::Decide(base::Ref<ITreeOwner> owner) {
    base::Ref<IAIUnitHelper> aiUnit = AIUnitOwner(owner);
    if (!Validator::ValidateAIUnit(aiUnit))
        return false;
    ::stage::Stage& stage = OwnerStage(owner);
    ::stage::Physics& physics = stage.Get<::stage::Physics>();
    const std::uint32_t obstacleMask = LayerMaskOf(stage, obstacleLayer_);
    base::Ref<IUnitHelper> unit = aiUnit->GetUnit();
    base::Ref<IUnitCombatHelper> combat = unit->GetCombatHelper();
    base::Ref<IProjectileHelper> projectile = combat ? combat->GetProjectile() : nullptr;
    // Without a projectile the radius is 0, no enemy can then be within the blast, and nothing is
    // kept.
    const float blastRadius = projectile ? projectile->GetAOERadius() : 0.0f;
    const std::string name = unit->GetName();
    const bool canBreach =
        name.find("Grenadier") != std::string::npos || name.find("Rocketman") != std::string::npos;
    base::Ref<IAITeamHelper> aiTeam = aiUnit->GetAITeam();
    const std::vector<base::Ref<IUnitHelper>> teamUnits = aiTeam->GetTeamUnitsAll();
    const std::vector<base::Ref<IUnitHelper>> enemyUnits = aiTeam->GetEnemyUnitsAll();
    const Vector3 origin = unit->GetProjectileOrigin();

    // Only breachers hit destructibles; the cheap distance tests come before the sweep.
    if (!canBreach)
        return false;
    std::vector<base::Ref<IDestructibleHelper>> kept;
    for (const base::Ref<IDestructibleHelper>& destructible : aiTeam->GetDestructiblesAll()) {
        if (!destructible)
            continue;
        const Vector3 position = destructible->GetPosition();
        if (transformationHelper.GetDistance(unit->GetPosition(), position) > 0.95f * unit->GetCombatRange())
            continue;
        // The margins differ on purpose of caution: with a blast radius of 4, a team unit nearer
        // than 5 rules the target out, while an enemy has to be nearer than 3.8.
        if (AnyWithin(teamUnits, transformationHelper, position, 1.25f * blastRadius))
            continue;
        if (!AnyWithin(enemyUnits, transformationHelper, position, 0.95f * blastRadius))
            continue;
        const float distance = transformationHelper.GetDistance(origin, position);
        // At almost no distance there is no direction to sweep along, and without a known obstacle
        // layer there is nothing to sweep for; the target is kept in both cases.
        if (distance > 1e-5f && obstacleMask != 0) {
            const auto hit = physics.SphereCast(
                ::stage::ToVec3(origin), obstacleRaycastRadius_,
                ::stage::ToVec3(transformationHelper.GetDirection(position, origin)), distance, obstacleMask);
            if (hit) {
                auto* obstacle = hit->collider->GetComponentInParent<ObstacleHelper>(true);
                // The sweep may end on the target itself, which must not count as its own cover.
                const bool self =
                    obstacle && dynamic_cast<IDestructibleHelper*>(obstacle) == destructible.Get();
                // Another obstacle blocks the shot unless it is penetrable; a collider that
                // belongs to no obstacle does not block.
                if (obstacle && !self && !obstacle->IsPenetrable())
                    continue;
            }
        }
        kept.push_back(destructible);
    }
    if (kept.empty())
        return false;
    aiUnit->AddDestructibles(kept);
    return true;
}

}  // namespace varnholt::kestrane::core::stage_helpers
