/*
 * Settles who owns a base from the units in its capture circle: TryCaptureBase asks NextOwner, and
 * a changed owner goes to the helper, followed by the capture notice.
 */
#include "core/bases/team_base_controller.h"

#include "core/bases/i_team_base_helper.h"
#include "core/unit/i_unit_helper.h"

namespace varnholt::kestrane::core {

void TeamBaseController::SetOwner(int teamId) {
    teamId_ = teamId;
    if (helper_)
        helper_->UpdateView();
}

int TeamBaseController::NextOwner() {
    // The owner's units are asked first: with owner 0, one unit of team 0 gives 0, and
    // TryCaptureBase sees no change, however many enemies stand there.
    for (const auto& unit : helper_->GetTeamUnitsAtBase(teamId_))
        if (unit)
            return unit->GetTeamId();
    for (const auto& unit : helper_->GetEnemyUnitsAtBase(teamId_))
        if (unit)
            return unit->GetTeamId();
    return -1;
}

bool TeamBaseController::TryCaptureBase() {
    if (!helper_)
        return false;
    const int owner = helper_->GetOwner();
    const int next = NextOwner();
    if (next == -1 || next == owner)
        return false;
    helper_->SetOwner(next);
    // Read before SetOwner, so the notice still names the previous team.
    helper_->HandleBaseCaptured(owner);
    return true;
}

}  // namespace varnholt::kestrane::core
