/*
 * Passes news of a unit to its team. Each function tries the concrete TeamHelper first and
 * ITeamUnitsHelper second, so a team that is both hears the news once, through TeamHelper.
 */
#include "helpers/unit/team_units.h"

#include "core/unit/i_team_units_helper.h"
#include "helpers/teams/team_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

void TellTeamUnitJoined(ITeamHelper& team, base::Ref<IUnitHelper> unit) {
    if (auto* helper = dynamic_cast<TeamHelper*>(&team))
        helper->AddTeamUnit(std::move(unit));
    else if (auto* units = dynamic_cast<ITeamUnitsHelper*>(&team))
        units->AddTeamUnit(std::move(unit));
}

void TellTeamUnitLeft(ITeamHelper& team, base::Ref<IUnitHelper> unit) {
    if (auto* helper = dynamic_cast<TeamHelper*>(&team))
        helper->RemoveTeamUnit(unit);
    else if (auto* units = dynamic_cast<ITeamUnitsHelper*>(&team))
        units->RemoveTeamUnit(std::move(unit));
}

void TellTeamUnitDestroyed(ITeamHelper& team, base::Ref<IUnitHelper> unit) {
    // TeamHelper's handler takes no argument: it learns that a unit was destroyed, not which one.
    // The interface handler is given the unit.
    if (auto* helper = dynamic_cast<TeamHelper*>(&team))
        helper->HandleUnitDestroyed();
    else if (auto* units = dynamic_cast<ITeamUnitsHelper*>(&team))
        units->HandleUnitDestroyed(std::move(unit));
}

}  // namespace varnholt::kestrane::core::stage_helpers
