#pragma once
/// A mortar of the arena: it fights for the owner of the team base within 50 of it
/// (nobody, and so never aims, while there is none; it changes sides with that base)
/// and shells ground units of another team in its range, not closer than its tube's
/// minimum range; units of no team are left alone. The warning marker sits where the
/// tube last aimed.

#include "helpers/non_player_actions/timed_combat_action.h"

namespace varnholt::kestrane::core::stage_helpers {

class MortarAction : public TimedCombatAction {
public:
    static void Describe(::stage::Schema<MortarAction>& schema);

    std::vector<base::Ref<ITargetableHelper>> GetTargets() override;
    /// The aim point the tube stored at its last target test.
    Vector3 GetTargetPosition() override;
    /// A ground unit of a team.
    static bool ValidateUnit(UnitHelper& unit);
};

}  // namespace varnholt::kestrane::core::stage_helpers
