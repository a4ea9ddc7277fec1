#pragma once
/// An anti-aircraft gun of the arena: it fights for the owner of the team base within
/// 50 of it (nobody, and so never aims, while there is none) and fires at aircraft in
/// its range that belong to another team. Aircraft of no team (the supply flights and
/// the passing traffic) are left alone. The warning marker sits on the target's aim
/// point.

#include "helpers/non_player_actions/timed_combat_action.h"

namespace varnholt::kestrane::core::stage_helpers {

class AntiAircraftAction : public TimedCombatAction {
public:
    static void Describe(::stage::Schema<AntiAircraftAction>& schema);

    std::vector<base::Ref<ITargetableHelper>> GetTargets() override;
    void HandleTargetSet() override;
};

}  // namespace varnholt::kestrane::core::stage_helpers
