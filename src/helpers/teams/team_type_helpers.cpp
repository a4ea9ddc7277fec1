/*
 * Registers the two team type components by name and, on waking, hands the human one's controller
 * the scene's player input.
 */
#include "helpers/teams/team_type_helpers.h"

#include "core/input/i_player_input_helper.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void HumanTeamTypeHelper::Describe(::stage::Schema<HumanTeamTypeHelper>&) {}

void HumanTeamTypeHelper::Awake() {
    humanTeamTypeController_.SetPlayerInputHelper(GetStage().FindObjectOfType<IPlayerInputHelper>(true));
}

void AITeamTypeHelper::Describe(::stage::Schema<AITeamTypeHelper>&) {}

namespace {
// Evaluated during static initialisation; the && tries the second name only if the first
// registration returned true.
const bool registered = ::stage::RegisterComponent<HumanTeamTypeHelper>("HumanTeamTypeHelper") &&
                        ::stage::RegisterComponent<AITeamTypeHelper>("AITeamTypeHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
