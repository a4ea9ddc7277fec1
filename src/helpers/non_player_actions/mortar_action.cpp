/*
 * Gives the shared weapon countdown its target choice and its aim point, both read through the
 * unit on the action's own object.
 */
#include "helpers/non_player_actions/mortar_action.h"

#include "core/combat/i_unit_combat_helper.h"
#include "helpers/non_player_actions/timed_combat_action_inl.h"
#include "helpers/unit/unit_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

void MortarAction::Describe(::stage::Schema<MortarAction>& schema) {
    DescribeWeapon(schema);
}

namespace {
const bool registered = ::stage::RegisterComponent<MortarAction>("MortarAction");
}  // namespace

bool MortarAction::ValidateUnit(UnitHelper& unit) {
    // The base only drops units of the owner's team, so with owner 2 a unit of team -1 would pass
    // there; the second test keeps it out.
    return unit.IsGroundUnit() && unit.GetTeamId() != -1;
}

std::vector<base::Ref<ITargetableHelper>> MortarAction::GetTargets() {
    return SceneUnitsWhere(&MortarAction::ValidateUnit);
}

Vector3 MortarAction::GetTargetPosition() {
    auto combat = unit_ ? unit_->GetCombatHelper() : nullptr;
    return combat ? combat->GetTargetPosition() : Vector3{0, 0, 0};
}

}  // namespace varnholt::kestrane::core::stage_helpers
