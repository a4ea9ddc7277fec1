#pragma once
/// A machine-gun nest of the arena: it fights for the owner of the team base within 50
/// of it (nobody, and so never aims, while there is none; it changes sides with that
/// base) and fires at ground units of another team in its range, but not closer than
/// its gun's minimum range. The warning marker sits where the gun last aimed.

#include "helpers/non_player_actions/timed_combat_action.h"

namespace varnholt::kestrane::core::stage_helpers {

class MachineGunAction : public TimedCombatAction {
public:
    static void Describe(::stage::Schema<MachineGunAction>& schema);

    std::vector<base::Ref<ITargetableHelper>> GetTargets() override;
    /// The aim point the gun stored at its last target test.
    Vector3 GetTargetPosition() override;
};

}  // namespace varnholt::kestrane::core::stage_helpers
