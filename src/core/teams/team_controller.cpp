/*
 * Passes destruction on to the team's helper; the id argument is ignored.
 */
#include "core/teams/team_controller.h"

#include "core/teams/i_team_helper.h"

namespace varnholt::kestrane::core {

void TeamController::DestroyTeam(int) {
    if (teamHelper_)
        teamHelper_->Destroy();
}

}  // namespace varnholt::kestrane::core
