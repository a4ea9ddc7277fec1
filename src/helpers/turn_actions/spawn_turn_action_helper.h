#pragma once
/// Deploying one unit as the team's turn, through the team's unit spawner. It sends
/// nothing itself: the spawner makes networked units in an online game, and the turn
/// reaches the others through the team's completion and the turn order's hand-over.

#include "core/turn_actions/i_spawn_turn_action_helper.h"
#include "core/turn_actions/spawn_turn_action_controller.h"
#include "helpers/turn_actions/turn_action_helper.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class TeamTurnActionHelper;

class SpawnTurnActionHelper : public TurnActionHelper, public ISpawnTurnActionHelper {
public:
    static void Describe(::stage::Schema<SpawnTurnActionHelper>&) {}

    void Awake() override;
    void OnEnable() override;

    void SpawnUnit(base::Ref<ITeamHelper> team, base::Ref<IUnitHelper> unitTemplate, const Vector3& spawnXYZ,
                   const std::string& unitName,
                   std::function<void(base::Ref<IUnitHelper>)> spawnComplete) override;

private:
    SpawnTurnActionController spawnTurnActionController_;
    base::Ref<TeamTurnActionHelper> teamTurnActionHelper_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
