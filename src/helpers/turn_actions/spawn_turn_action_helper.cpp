/*
 * Connects the spawn controller to the team's turn component and forwards deployments to it. Awake
 * has to find that component before OnEnable passes it on. SpawnUnit starts no routine here and
 * leaves the completion callback to the controller.
 */
#include "helpers/turn_actions/spawn_turn_action_helper.h"

#include "helpers/kestrane_exception.h"
#include "helpers/turn_actions/team_turn_action_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<SpawnTurnActionHelper>("SpawnTurnActionHelper");
}

void SpawnTurnActionHelper::Awake() {
    TurnActionHelper::Awake();
    teamTurnActionHelper_ = GetComponent<TeamTurnActionHelper>();
    // Checked here because OnEnable hands the reference on without testing it.
    if (!teamTurnActionHelper_)
        throw KestraneException("Spawn Turn Action Helper must have a Team Turn Action Helper component.");
}

void SpawnTurnActionHelper::OnEnable() {
    TurnActionHelper::OnEnable();
    spawnTurnActionController_.SetTeamTurnActionHelper(
        base::Ref<ITeamTurnActionHelper>(teamTurnActionHelper_));
}

void SpawnTurnActionHelper::SpawnUnit(base::Ref<ITeamHelper> team, base::Ref<IUnitHelper> unitTemplate,
                                      const Vector3& spawnXYZ, const std::string& unitName,
                                      std::function<void(base::Ref<IUnitHelper>)> spawnComplete) {
    // The team, template and callback are moved from, so nothing after this call may read them.
    spawnTurnActionController_.SpawnUnit(std::move(team), std::move(unitTemplate), spawnXYZ, unitName,
                                         std::move(spawnComplete));
}

}  // namespace varnholt::kestrane::core::stage_helpers
