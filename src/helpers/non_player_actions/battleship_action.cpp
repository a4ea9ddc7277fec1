/*
 * Narrows the scene's units to ground units and decides which team the ship fires for, while
 * TimedCombatAction runs the attack itself.
 */
#include "helpers/non_player_actions/battleship_action.h"

#include "core/game_controller/game_mode_id.h"
#include "core/game_controller/i_game_controller_helper.h"
#include "helpers/non_player_actions/timed_combat_action_inl.h"
#include "helpers/unit/unit_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

void BattleshipAction::Describe(::stage::Schema<BattleshipAction>& schema) {
    DescribeWeapon(schema);
}

namespace {
const bool registered = ::stage::RegisterComponent<BattleshipAction>("BattleshipAction");
}  // namespace

std::vector<base::Ref<ITargetableHelper>> BattleshipAction::GetTargets() {
    return SceneUnitsWhere([](UnitHelper& unit) { return unit.IsGroundUnit(); });
}

int BattleshipAction::GetOwner() {
    // This comes before the mode test, which reads gameControllerHelper_. If there is no
    // controller, the team is drawn at random.
    FindPeers();
    if (gameControllerHelper_ && gameControllerHelper_->GetGameMode() == GameModeId::Campaign)
        return 0;
    return GetRandomTeam();
}

}  // namespace varnholt::kestrane::core::stage_helpers
