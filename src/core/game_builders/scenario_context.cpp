/*
 * Copies live units and bases into plain records, appended in call order with no check for
 * duplicates, so adding the same unit twice stores it twice.
 */
#include "core/game_builders/scenario_context.h"

#include "core/bases/i_team_base_helper.h"
#include "core/unit/i_unit_helper.h"

namespace varnholt::kestrane::core {

void ScenarioContext::AddUnit(IUnitHelper& unit) {
    units.push_back({.unitName = unit.GetName(),
                     .teamId = unit.GetTeamId(),
                     .position = unit.GetPosition(),
                     .rotation = unit.GetRotation()});
}

void ScenarioContext::AddTeamBase(ITeamBaseHelper& teamBase) {
    // A base's owner is stored as it stands at the moment of the call.
    bases.push_back({.teamBaseId = teamBase.GetTeamBaseId(), .ownerTeamId = teamBase.GetOwner()});
}

}  // namespace varnholt::kestrane::core
