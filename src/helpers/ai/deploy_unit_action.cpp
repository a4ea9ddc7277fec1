/*
 * Chooses the base where an AI team brings in its next unit, finds a free spot near it and deploys
 * the unit there. Bases are ranked by the own and enemy units standing near them. `Evaluate` and
 * `Act` choose the base through the same method, but `Evaluate` gives the base's position while
 * `Act` goes on to a spawn point. Spawn points are worked out by the shared rules and then fitted
 * to the navigation mesh. The team is charged after the unit has been deployed.
 */
#include "helpers/ai/deploy_unit_action.h"

#include <set>

#include "core/ai/deploy_unit_rules.h"
#include "core/ai/i_ai_team_helper.h"
#include "core/bases/i_team_base_helper.h"
#include "core/deployment/i_deployment_manager_helper.h"
#include "core/destruction/i_unit_destruct_helper.h"
#include "core/kestrane_exception.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/unit/i_unit_move_helper.h"
#include "helpers/ai/action_nav_point.h"
#include "helpers/ai/ai_action_owner.h"
#include "helpers/deployment/deployment_manager_helper.h"
#include "helpers/map/map_utils.h"
#include "stage/physics/collider.h"
#include "stage/physics/physics.h"
#include "stage/world/component.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

const bool registered = RegisterAction<DeployUnitAction>("DeployUnitAction");

/// Spawn points this far out are a sign of a broken arena or mesh.
constexpr float kFarOut = 5000.0f;

}  // namespace

void DeployUnitAction::Describe(::stage::Schema<DeployUnitAction>& schema) {
    schema.Field("unitLayer", &DeployUnitAction::unitLayer_);
}

// Counts living units around a base with two sphere searches of different reach, one for the
// team's own units and one for all others. It needs a stage, which `GetTeamBaseToDeploy` checks
// before calling.
DeployUnitAction::UnitsNear DeployUnitAction::CountUnitsNear(ITeamBaseHelper& teamBase, int teamId) {
    ::stage::Stage& stage = *GetStage();
    std::uint32_t layers = 0;
    // Builds one bit per named layer: index 8 adds 256. Names the stage does not know give a
    // negative index and are left out, as shifting by it would be undefined.
    for (const std::string& name : unitLayer_)
        if (const int index = stage.LayerIndex(name); index >= 0)
            layers |= 1u << index;
    auto& physics = stage.Get<::stage::Physics>();
    const ::stage::Vec3 centre = ::stage::ToVec3(teamBase.GetPosition());
    const float radius = teamBase.GetCaptureRadius();
    auto count = [&](float reach, bool own) {
        int found = 0;
        for (::stage::Collider* collider : physics.OverlapSphere(centre, reach, layers)) {
            // The collider may sit on a child object, so the unit is looked for further up as
            // well.
            auto* unit = collider->GetComponentInParent<IUnitHelper>();
            // Keeps only the side asked for: with `own` false, a unit of the same team compares
            // true against false and is skipped.
            if (!unit || (unit->GetTeamId() == teamId) != own)
                continue;
            base::Ref<IUnitDestructHelper> health = unit->GetDestructHelper();
            // A unit without a destruct helper is not counted, since it cannot be shown to be
            // alive.
            if (health && !health->HealthDepleted())
                ++found;
        }
        return found;
    };
    // With a capture radius of 10, own units count within 20 and enemies within 60.
    return {count(2 * radius, true), count(6 * radius, false)};
}

base::Ref<ITeamBaseHelper> DeployUnitAction::GetTeamBaseToDeploy(base::Ref<ITreeOwner> owner) {
    base::Ref<IAITeamHelper> aiTeam = ActingAITeam(owner);
    base::Ref<ITeamHelper> team = aiTeam->GetTeam();
    if (!team || !GetStage())
        return nullptr;
    // A single pass keeps the first best base: the order mixes ratios and counts, so it
    // is not one a sort may be given.
    base::Ref<ITeamBaseHelper> best;
    UnitsNear bestNear;
    for (const base::Ref<ITeamBaseHelper>& teamBase : aiTeam->GetTeamBasesAll()) {
        if (!teamBase)
            continue;
        const UnitsNear near = CountUnitsNear(*teamBase, team->GetTeamId());
        // The first base is taken without a comparison, as `bestNear` means nothing until then.
        // Later ones must be strictly better, so a tie keeps the earlier base.
        if (!best ||
            DeployUnitRules::CompareBasesToDeploy(near.own, near.enemy, bestNear.own, bestNear.enemy) < 0) {
            best = teamBase;
            bestNear = near;
        }
    }
    return best;
}

std::optional<Vector3> DeployUnitAction::Evaluate(base::Ref<ITreeOwner> owner) {
    base::Ref<ITeamBaseHelper> teamBase = GetTeamBaseToDeploy(owner);
    if (!teamBase)
        return std::nullopt;
    return teamBase->GetPosition();
}

void DeployUnitAction::Act(base::Ref<ITreeOwner> owner) {
    base::Ref<IAITeamHelper> aiTeam = ActingAITeam(owner);
    base::Ref<IUnitHelper> unitTemplate = aiTeam->GetUnitToDeploy();
    base::Ref<ITeamBaseHelper> teamBase = GetTeamBaseToDeploy(owner);
    // With nothing to deploy or nowhere to do it, the turn is given up before any spawn point is
    // sought.
    if (!unitTemplate || !teamBase) {
        EndTurnWithoutOrder(aiTeam->GetTeam());
        return;
    }
    DoDeployUnit(*aiTeam, GetSpawnPoint(teamBase, aiTeam->GetTeamUnitsAll(), unitTemplate));
}

Vector3 DeployUnitAction::GetSpawnPoint(base::Ref<ITeamBaseHelper> teamBase,
                                        const std::vector<base::Ref<IUnitHelper>>& teamUnits,
                                        base::Ref<IUnitHelper> unit) {
    return GetVacantSpawnPoint(teamBase, unit, teamUnits, transformationHelper);
}

void DeployUnitAction::DoDeployUnit(IAITeamHelper& aiTeam, const Vector3& spawnXYZ) {
    base::Ref<IDeploymentManagerHelper> manager = aiTeam.GetDeploymentManager();
    base::Ref<IUnitHelper> unitTemplate = aiTeam.GetUnitToDeploy();
    base::Ref<ITeamHelper> team = aiTeam.GetTeam();
    // Unlike `Act`, which ends the turn when the unit or base is missing, this treats a missing
    // manager or unit as an error.
    if (!manager || !unitTemplate)
        throw KestraneException("The AI team has no deployment manager or no unit to deploy.");
    std::string unitName = unitTemplate->GetName();
    // The template's own name is the fallback. It is replaced only if the manager is the helper
    // with a unit table and the entry for this type holds a name.
    if (auto* table = dynamic_cast<DeploymentManagerHelper*>(manager.Get()))
        if (std::string name = table->GetUnitInfo(unitTemplate->GetUnitType()).unitTemplateName;
            !name.empty())
            unitName = std::move(name);
    manager->DeployUnit(team, unitTemplate, spawnXYZ, unitName, {});
    // Comes after the deployment, so an exception thrown there leaves the team's resources
    // untouched.
    manager->RemoveResources(team, unitTemplate);
}

int DeployUnitAction::GetUnitCountAtSpawnXYZ(const Vector3& spawnXYZ,
                                             const std::vector<base::Ref<IUnitHelper>>& teamUnits,
                                             const TransformationHelper& /*transformationHelper*/) {
    return DeployUnitRules::GetUnitCountAtSpawnXYZ(spawnXYZ, teamUnits);
}

Vector3 DeployUnitAction::GetVacantSpawnPoint(base::Ref<ITeamBaseHelper> teamBaseToDeploy,
                                              base::Ref<IUnitHelper> unit,
                                              const std::vector<base::Ref<IUnitHelper>>& teamUnits,
                                              const TransformationHelper& transformationHelper) {
    // The stage is taken from the base itself, so the method works without the action's own stage.
    base::Ref<::stage::Component> baseComponent = teamBaseToDeploy.As<::stage::Component>();
    if (!baseComponent)
        throw KestraneException("A spawn point was asked for round a base that is not on a stage.");
    ::stage::Stage& stage = baseComponent->GetStage();
    const Vector3 place = DeployUnitRules::GetVacantSpawnPlace(
        teamBaseToDeploy->GetPosition(), teamBaseToDeploy->GetCaptureRadius(), teamUnits);
    // Both the vacant place and the base centre are moved to navigation points first, and `d` is
    // the distance between those, not between the raw positions.
    const Vector3 p = ActionNavPoint(stage, place);
    const Vector3 c = ActionNavPoint(stage, teamBaseToDeploy->GetPosition());
    const float d = transformationHelper.GetDistance(c, p);
    base::Ref<IUnitMoveHelper> move = unit ? unit->GetMoveHelper() : nullptr;
    Vector3 w = p;
    // Without a move helper the vacant point is used as it is. The same holds when both points
    // practically coincide, because no direction can be taken between them.
    if (move && d > 1e-5f)
        w = move->GetFurthesWalkablePoint(c, transformationHelper.GetDirection(p, c), d);
    // The path is measured to the walkable point `w`, which may differ from `p`, while `d` remains
    // the straight distance to `p`. The rules receive both to settle the final point.
    const float pathLength = MapUtils::GetPathLength(stage, c, w);
    const Vector3 spawn = DeployUnitRules::GetSpawnPointOnWay(c, w, pathLength, d);
    // This only leaves a trace in the log; the point is still returned and used.
    if (spawn[0] > kFarOut || spawn[2] > kFarOut)
        stage.Log().Error("error");
    return spawn;
}

}  // namespace varnholt::kestrane::core::stage_helpers
