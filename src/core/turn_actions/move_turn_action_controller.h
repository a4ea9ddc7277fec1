#pragma once
/// Moving one unit as a team's turn: commit the turn, send the unit on its way, and
/// end the turn once it reports arrival.

#include "base/ref.h"
#include "core/maths/transformation_helper.h"
#include "core/turn_actions/i_move_turn_action_helper.h"
#include "core/turn_actions/i_team_turn_action_helper.h"

namespace varnholt::kestrane::core {

class IUnitHelper;

class MoveTurnActionController {
public:
    /// Ignored, with nothing committed, when the unit or its movement part is gone.
    void StartAutoNavigate(base::Ref<IUnitHelper> unit, const Vector3& moveToXYZ);
    void SetTeamTurnActionHelper(base::Ref<ITeamTurnActionHelper> value) {
        teamTurnActionHelper_ = std::move(value);
    }
    void SetMoveturnAcitonHelper(base::Ref<IMoveTurnActionHelper> value) {
        moveTurnActionHelper_ = std::move(value);
    }

private:
    base::Ref<IMoveTurnActionHelper> moveTurnActionHelper_;
    base::Ref<ITeamTurnActionHelper> teamTurnActionHelper_;
};

}  // namespace varnholt::kestrane::core
