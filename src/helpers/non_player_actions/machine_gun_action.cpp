/*
 * Supplies ground units as targets to the shared countdown of the timed weapons; the base has
 * already sorted out range and team, so the test here adds only the ground condition.
 */
#include "helpers/non_player_actions/machine_gun_action.h"

#include "core/combat/i_unit_combat_helper.h"
#include "helpers/non_player_actions/timed_combat_action_inl.h"
#include "helpers/unit/unit_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

void MachineGunAction::Describe(::stage::Schema<MachineGunAction>& schema) {
    DescribeWeapon(schema);
}

namespace {
const bool registered = ::stage::RegisterComponent<MachineGunAction>("MachineGunAction");
}  // namespace

std::vector<base::Ref<ITargetableHelper>> MachineGunAction::GetTargets() {
    return SceneUnitsWhere([](UnitHelper& unit) { return unit.IsGroundUnit(); });
}

Vector3 MachineGunAction::GetTargetPosition() {
    // Reads the gun's stored point rather than `currentTarget_`; without a unit or a combat part
    // the answer is the origin.
    auto combat = unit_ ? unit_->GetCombatHelper() : nullptr;
    return combat ? combat->GetTargetPosition() : Vector3{0, 0, 0};
}

}  // namespace varnholt::kestrane::core::stage_helpers
