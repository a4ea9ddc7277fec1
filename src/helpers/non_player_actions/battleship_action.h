#pragma once
/// A battleship off the shore: it shells ground units in its range. It sides with
/// team 0 in the campaign; otherwise every candidate is weighed against a team drawn
/// at random, so any side may be shelled. The warning marker sits on the target's aim
/// point.

#include "helpers/non_player_actions/timed_combat_action.h"

namespace varnholt::kestrane::core::stage_helpers {

class BattleshipAction : public TimedCombatAction {
public:
    static void Describe(::stage::Schema<BattleshipAction>& schema);

    std::vector<base::Ref<ITargetableHelper>> GetTargets() override;
    int GetOwner() override;
};

}  // namespace varnholt::kestrane::core::stage_helpers
