/*
 * Flies one aircraft over two legs, from the spawn point to above the drop point and on to the
 * exit. The FlyOver routine creates the aircraft and starts the first leg, whose callback raises
 * the event and starts the second; the callback of that one ends the fly-over. flyOverRunning_ and
 * leadUnit_ carry the state between the steps, while the routine looks each frame whether the
 * aircraft is still valid.
 */
#include "helpers/non_player_actions/unit_drop_fly_over_action.h"

#include "base/log.h"
#include "core/deployment/i_deployment_manager_helper.h"
#include "core/non_player_actions/fly_over_route.h"
#include "core/teams/i_team_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/unit/i_unit_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/non_player_actions/self_controlled_action.h"
#include "helpers/unit/unit_helper.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

void UnitDropFlyOverAction::Describe(::stage::Schema<UnitDropFlyOverAction>& schema) {
    schema.Field("unitTemplate", &UnitDropFlyOverAction::unitTemplate)
        .Field("flyOverAction", &UnitDropFlyOverAction::flyOverAction)
        .Field("spawnPoint", &UnitDropFlyOverAction::spawnPoint)
        .Field("targetPoint", &UnitDropFlyOverAction::targetPoint)
        .Field("exitPoint", &UnitDropFlyOverAction::exitPoint);
}
const bool unitDropFlyOverRegistered =
    ::stage::RegisterComponent<UnitDropFlyOverAction>("UnitDropFlyOverAction");

void UnitDropFlyOverAction::Awake() {
    deploymentManagerHelper_ = GetStage().FindObjectOfType<IDeploymentManagerHelper>(true);
    teamsHelper_ = GetStage().FindObjectOfType<ITeamsHelper>(true);
}

bool UnitDropFlyOverAction::ValidateUnit(const base::Ref<IUnitHelper>& unit) {
    return unit && unit->Validate();
}

base::Ref<ITeamHelper> UnitDropFlyOverAction::GetPlayerTeam() {
    // A teams helper that Awake did not find is looked for again on each call until one turns up.
    if (!teamsHelper_)
        teamsHelper_ = GetStage().FindObjectOfType<ITeamsHelper>(true);
    return teamsHelper_ ? teamsHelper_->GetPlayerTeam() : nullptr;
}

void UnitDropFlyOverAction::StartFlyOver(const Vector3& dropPosition) {
    GameConfigHelper* config = GameConfigHelper::Instance(GetStage());
    // Without a game config the game counts as single-player and the aircraft flies. A request
    // during a fly-over is dropped, not queued.
    if ((config && config->GetIsMultiplayer()) || flyOverRunning_)
        return;
    // All five are checked up front because the later steps use the points and the template
    // without asking again.
    if (!unitTemplate || !flyOverAction || !spawnPoint || !targetPoint || !exitPoint) {
        Log().Errorf(
            "{}: the drop aircraft lacks its template, its fly-over or one of its three points; "
            "it does not fly",
            Owner().Path());
        return;
    }
    StartRoutine(FlyOver(dropPosition));
}

::stage::Routine UnitDropFlyOverAction::FlyOver(Vector3 dropPosition) {
    const ::stage::Transform& spawn = spawnPoint->GetTransform();
    UnitHelper& aircraft = UnitHelper::CreateUnit(*unitTemplate, unitTemplate->GetName());
    // Placed before Activate(), so that the aircraft does not become active at another position.
    aircraft.GetTransform().SetPositionAndRotation(spawn.Position(), spawn.Rotation());
    aircraft.Activate();
    leadUnit_ = &aircraft;

    const Vector3 spawnXYZ = ::stage::ToArray(spawn.Position());
    const Vector3 above = FlyOverPoint(dropPosition, spawnXYZ);
    // FlyToTargetComplete reads this position back for its event, so listeners get the point in
    // the air, not the drop point.
    targetPoint->GetTransform().SetPosition(::stage::ToVec3(above));
    flyOverAction->Init(base::Ref<IUnitHelper>(&aircraft), above);
    // The callback runs when the leg is over, so it looks the action up through the reference and
    // does nothing when that yields null.
    flyOverAction->StartAction([self = base::Ref<UnitDropFlyOverAction>(this)] {
        if (UnitDropFlyOverAction* action = self.Get())
            action->FlyToTargetComplete();
    });
    const Vector3 facing = FacingDirection(spawnXYZ, above);
    // A zero direction gives LookRotation nothing to look along; the aircraft then keeps the spawn
    // point's rotation.
    if (facing != Vector3{0, 0, 0})
        aircraft.GetTransform().SetRotation(::stage::LookRotation(::stage::ToVec3(facing)));
    flyOverRunning_ = true;

    while (flyOverRunning_) {
        if (!ValidateUnit(base::Ref<IUnitHelper>(leadUnit_.Get()))) {
            EndFlyOver();
            co_await ::stage::NextFrame{};
        }
        co_await ::stage::NextFrame{};
    }
    co_await ::stage::NextFrame{};
}

void UnitDropFlyOverAction::FlyToTargetComplete() {
    onFlyOverActionComplete_.Raise(::stage::ToArray(targetPoint->GetTransform().Position()));
    if (!flyOverRunning_ || !leadUnit_ || !flyOverAction)
        return;
    // The same fly-over action serves both legs, so it is given its new destination before it
    // starts again.
    flyOverAction->Init(base::Ref<IUnitHelper>(leadUnit_.Get()),
                        ::stage::ToArray(exitPoint->GetTransform().Position()));
    flyOverAction->StartAction([self = base::Ref<UnitDropFlyOverAction>(this)] {
        if (UnitDropFlyOverAction* action = self.Get())
            action->FlyToExitComplete();
    });
}

void UnitDropFlyOverAction::FlyToExitComplete() {
    EndFlyOver();
}

void UnitDropFlyOverAction::EndFlyOver() {
    flyOverRunning_ = false;
    // Both the exit callback and the routine's loop come here. With leadUnit_ already empty or
    // invalid nothing is destroyed, so a repeated call does no harm.
    if (ValidateUnit(base::Ref<IUnitHelper>(leadUnit_.Get())))
        leadUnit_->DestroyUnit();
    leadUnit_ = nullptr;
}

}  // namespace varnholt::kestrane::core::stage_helpers
