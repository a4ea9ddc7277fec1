/*
 * Picks the aircraft that have a team out of the scene's units and leaves the timing and firing to
 * TimedCombatAction.
 */
#include "helpers/non_player_actions/anti_aircraft_action.h"

#include "base/log.h"
#include "helpers/non_player_actions/timed_combat_action_inl.h"
#include "helpers/unit/unit_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

void AntiAircraftAction::Describe(::stage::Schema<AntiAircraftAction>& schema) {
    DescribeWeapon(schema);
}

namespace {
const bool registered = ::stage::RegisterComponent<AntiAircraftAction>("AntiAircraftAction");
}  // namespace

std::vector<base::Ref<ITargetableHelper>> AntiAircraftAction::GetTargets() {
    return SceneUnitsWhere([](UnitHelper& unit) { return !unit.IsGroundUnit() && unit.GetTeamId() != -1; });
}

void AntiAircraftAction::HandleTargetSet() {
    // A target that is no IUnitHelper gives an empty reference here and goes unlogged; the base
    // handling below runs either way.
    if (auto unit = currentTarget_.As<IUnitHelper>(); unit && IsMine())
        Log().Info("Current target: " + unit->GetName());
    TimedCombatAction::HandleTargetSet();
}

}  // namespace varnholt::kestrane::core::stage_helpers
