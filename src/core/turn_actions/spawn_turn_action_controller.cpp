/*
 * Ties one unit spawn to the turn: SpawnUnit commits the turn and subscribes to the spawner, and
 * HandleSpawnComplete drops that subscription and ends the turn. The spawner, the handler id and
 * the flag change together, so one subscription at most is held.
 */
#include "core/turn_actions/spawn_turn_action_controller.h"

#include "core/teams/i_team_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/unit/i_unit_spawn_helper.h"

namespace varnholt::kestrane::core {

base::Ref<IUnitHelper> SpawnTurnActionController::SpawnUnit(
    base::Ref<ITeamHelper> team, base::Ref<IUnitHelper> unitTemplate, const Vector3& spawnXYZ,
    const std::string& unitName, std::function<void(base::Ref<IUnitHelper>)> spawnComplete) {
    if (!team)
        return nullptr;
    base::Ref<IUnitSpawnHelper> spawner = team->GetUnitSpawnHelper();
    if (!spawner)
        return nullptr;
    teamTurnActionHelper_->CompleteTurn();
    Unsubscribe();
    activeTeam_ = team;
    spawner_ = spawner;
    // Attached before Spawn is called, so a completion reported from inside that call is still
    // heard.
    subscription_ =
        spawner->OnSpawnComplete().Add([this](const SpawnEventArgs& args) { HandleSpawnComplete(args); });
    subscribed_ = true;
    return spawner->Spawn(activeTeam_, std::move(unitTemplate), spawnXYZ, unitName, std::move(spawnComplete));
}

void SpawnTurnActionController::Unsubscribe() {
    if (subscribed_ && spawner_)
        spawner_->OnSpawnComplete().Remove(subscription_);
    subscribed_ = false;
    spawner_ = nullptr;
}

void SpawnTurnActionController::HandleSpawnComplete(const SpawnEventArgs&) {
    // State is cleared before EndTurn, so a spawn started from within that call keeps its own team
    // and subscription.
    Unsubscribe();
    activeTeam_ = nullptr;
    teamTurnActionHelper_->EndTurn();
}

}  // namespace varnholt::kestrane::core
