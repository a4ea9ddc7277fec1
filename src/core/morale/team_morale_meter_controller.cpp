/*
 * Computes morale changes without applying them to a meter.
 */
#include "core/morale/team_morale_meter_controller.h"

namespace varnholt::kestrane::core {

float TeamMoraleMeterController::FrameDelta(int teamId, int activeTeamId, int activeTeams, float seconds) {
    if (activeTeamId < 0 || activeTeams < 2)
        return 0;
    if (teamId == activeTeamId)
        return -kDepletionRate * seconds;
    // With 3 teams and 0.5 seconds, the active team loses 1 and the other two gain 0.5 each,
    // keeping the total.
    return kDepletionRate * seconds / static_cast<float>(activeTeams - 1);
}

float TeamMoraleMeterController::ShareOfLeaver(float morale, int remaining) {
    return remaining > 0 ? morale / static_cast<float>(remaining) : 0.0f;
}

}  // namespace varnholt::kestrane::core
