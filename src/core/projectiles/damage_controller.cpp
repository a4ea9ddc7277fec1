/*
 * Turns a hit or a blast into damage. For direct hits, GetDamage works from the distance that
 * Update last copied from the projectile, so Init and then Update must run before it. For blasts,
 * ApplyAoEDamage picks units and obstacles by their position and asks GetAreaOfEffectDamageAtXYZ
 * for the amount, which measures again, to the target point.
 */
#include "core/projectiles/damage_controller.h"

#include <algorithm>

#include "core/destruction/i_destructible_helper.h"
#include "core/projectiles/i_projectile_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/unit/i_unit_helper.h"

namespace varnholt::kestrane::core {

void RangedDamageController::Init(const Vector3& start, float damage, float range) {
    startXYZ = start;
    baseDamage = damage;
    maxRange = range;
    moveDistance = 0;
}

void RangedDamageController::Update(float /*deltaTimeSeconds*/) {
    if (!projectileHelper) {
        return;
    }
    moveDistance = projectileHelper->GetMoveDistance();
    if (moveDistance > maxRange) {
        projectileHelper->Destroy();
    }
}

float RangedDamageController::GetDamage() {
    // Drawn before the early return, so the shared generator advances by one draw on every call.
    const float spread = random_.Range(0.8f * baseDamage, 1.2f * baseDamage);
    if (moveDistance <= 0 || maxRange <= 0) {
        return baseDamage;
    }
    // With base 100, a spread of 100 at full range gives k = 1.25 and 50 / 1.5625 = 32. At half
    // range even the lowest spread, 80, gives 40 / 0.39, about 102, which is cut to 100, so the
    // spread shows only further out.
    const float k = 1.25f * moveDistance / maxRange;
    return std::min(spread * 0.5f / (k * k), baseDamage);
}

void AreaOfEffectDamageController::ApplyAoEDamage(
    base::Ref<IUnitHelper> attacker, float aoeRadius, const Vector3& aoePosition,
    const std::vector<base::Ref<IDestructibleHelper>>& allObstacles) {
    if (teamsHelper) {
        for (auto& unit : teamsHelper->GetUnitsAll()) {
            // The range test takes the unit's position, the damage its target point.
            if (!unit || transformationHelper.GetDistance(aoePosition, unit->GetPosition()) > aoeRadius ||
                !unit->Validate()) {
                continue;
            }
            unit->ApplyCombatDamage(attacker, GetAreaOfEffectDamageAtXYZ(unit, aoeRadius, aoePosition));
            // Tested again because the reference may have gone empty while the damage was applied.
            if (unit) {
                unit->TryApplyExplosionForce(kExplosionForce, aoePosition, aoeRadius, kUpwardsModifier);
            }
        }
    }
    for (auto& obstacle : allObstacles) {
        if (!obstacle || transformationHelper.GetDistance(aoePosition, obstacle->GetPosition()) > aoeRadius ||
            obstacle->HealthDepleted()) {
            continue;
        }
        auto targetable = obstacle.As<ITargetableHelper>();
        obstacle->ApplyDamage(GetAreaOfEffectDamageAtXYZ(targetable, aoeRadius, aoePosition));
    }
}

float AreaOfEffectDamageController::GetAreaOfEffectDamageAtXYZ(base::Ref<ITargetableHelper> targetable,
                                                               float aoeRadius, const Vector3& aoePosition) {
    if (!targetable) {
        return 0;
    }
    const float d = transformationHelper.GetDistance(aoePosition, targetable->GetTargetPointXYZ());
    // A unit whose position is inside the radius but whose target point is outside takes 0 here,
    // yet is still thrown.
    if (d > aoeRadius) {
        return 0;
    }
    const double clamped = std::max(static_cast<double>(d), static_cast<double>(minDistance));
    // Base 100 does 100 at distance 10 and 4 at distance 50; nearer than 10 it exceeds the base.
    const double base = baseDamage;
    return static_cast<float>(base * base / (clamped * clamped));
}

}  // namespace varnholt::kestrane::core
