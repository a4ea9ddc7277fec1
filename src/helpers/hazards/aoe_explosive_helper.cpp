/*
 * Waits, shows the explosion, damages what stands around it and then removes its own object.
 * Start() launches one routine that goes through these stages in order, and DamageTargets() does
 * the work in the middle, first on the units of the teams, then on obstacles found in the stage.
 * Initialise() may be called beforehand, otherwise the blast calls it itself.
 */
#include "helpers/hazards/aoe_explosive_helper.h"

#include <glm/geometric.hpp>

#include "base/log.h"
#include "core/obstacles/i_obstacle_manager_helper.h"
#include "core/obstacles/obstacle_rules.h"
#include "core/teams/i_teams_helper.h"
#include "core/unit/i_unit_helper.h"
#include "helpers/obstacles/destructible_obstacle_helper.h"
#include "stage/audio/audio_source.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

void AOEExplosiveHelper::Describe(::stage::Schema<AOEExplosiveHelper>& schema) {
    schema.Field("explosion", &AOEExplosiveHelper::explosion_)
        .Field("explosionTemplate", &AOEExplosiveHelper::explosionTemplate_)
        .Field("explosionAudio", &AOEExplosiveHelper::explosionAudio_)
        .Field("aoeRadius", &AOEExplosiveHelper::aoeRadius_)
        .Field("baseDamage", &AOEExplosiveHelper::baseDamage_)
        .Field("minDistance", &AOEExplosiveHelper::minDistance_)
        .Field("explodeDelay", &AOEExplosiveHelper::explodeDelay_)
        .Field("destroyDelay", &AOEExplosiveHelper::destroyDelay_)
        .Field("explosionForce", &AOEExplosiveHelper::explosionForce_)
        .Field("upwardsModifier", &AOEExplosiveHelper::upwardsModifier_);
}

void AOEExplosiveHelper::Initialise() {
    // Set before the searches, so a failed search is not repeated by DamageTargets().
    initialised_ = true;
    turnControllerHelper_ = GetStage().FindObjectOfType<ITeamsHelper>();
    if (!turnControllerHelper_)
        Log().Error("The Turn Controller Helper was not found in the scene.");
    obstacleManagerHelper_ = GetStage().FindObjectOfType<IObstacleManagerHelper>();
    if (!obstacleManagerHelper_)
        Log().Error("The Obstacle Manager Helper was not found in the scene.");
}

void AOEExplosiveHelper::Start() {
    StartRoutine(Explode());
}

::stage::Routine AOEExplosiveHelper::Explode() {
    co_await ::stage::Seconds(explodeDelay_);
    // An explosion object already in the scene wins; the template is created at the blast's place
    // only when there is none.
    if (auto* shown = explosion_.Get())
        shown->SetActive(true);
    else if (!explosionTemplate_.empty())
        GetStage().Instantiate(explosionTemplate_, GetTransform().Position(), GetTransform().Rotation());
    if (auto* audio = explosionAudio_.Get(); audio && !audio->IsPlaying())
        audio->Play();
    // Set ahead of the damage, so HasExploded() is already true for anything the damage sets off.
    exploded_ = true;
    DamageTargets();
    co_await ::stage::Seconds(destroyDelay_);
    GetStage().Destroy(Owner());
}

void AOEExplosiveHelper::DamageTargets() {
    if (!initialised_)
        Initialise();
    const ::stage::Vec3 centre = GetTransform().Position();
    const auto distanceTo = [&centre](const Vector3& point) {
        return glm::distance(::stage::ToVec3(point), centre);
    };
    if (auto* teams = turnControllerHelper_.Get()) {
        for (const base::Ref<IUnitHelper>& unit : teams->GetUnitsAll()) {
            // Reach is measured to the unit's position, but damage to its target point. With a
            // radius of 10, a unit at 9 is hit even if its target point is 11 away, and 11 is then
            // the distance used. Exactly 10 is still in reach.
            if (!unit || distanceTo(unit->GetPosition()) > aoeRadius_ || !unit->Validate())
                continue;
            unit->ApplyCombatDamage(nullptr, BlastDamage(baseDamage_, distanceTo(unit->GetTargetPointXYZ()),
                                                         aoeRadius_, minDistance_));
            // Tested again because the damage may have removed the unit, which then gets no force.
            if (unit)
                unit->TryApplyExplosionForce(explosionForce_, ::stage::ToArray(centre), aoeRadius_,
                                             upwardsModifier_);
        }
    }
    // Obstacles do not depend on the teams. One whose health is already gone is skipped, so
    // overlapping blasts do not damage it twice.
    for (auto* obstacle : GetStage().FindObjectsOfType<DestructibleObstacleHelper>()) {
        if (distanceTo(obstacle->GetPosition()) > aoeRadius_ || obstacle->HealthDepleted())
            continue;
        obstacle->ApplyDamage(
            BlastDamage(baseDamage_, distanceTo(obstacle->GetTargetPointXYZ()), aoeRadius_, minDistance_));
    }
}

namespace {
const bool registered = ::stage::RegisterComponent<AOEExplosiveHelper>("AOEExplosiveHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
