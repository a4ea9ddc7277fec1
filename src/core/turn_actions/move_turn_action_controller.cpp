/*
 * Tests the unit and its movement part before committing the turn, and leaves ending it to the
 * callback given to StartMove.
 */
#include "core/turn_actions/move_turn_action_controller.h"

#include "core/unit/i_unit_helper.h"
#include "core/unit/i_unit_move_helper.h"

namespace varnholt::kestrane::core {

void MoveTurnActionController::StartAutoNavigate(base::Ref<IUnitHelper> unit, const Vector3& moveToXYZ) {
    if (!unit)
        return;
    base::Ref<IUnitMoveHelper> move = unit->GetMoveHelper();
    if (!move)
        return;
    teamTurnActionHelper_->CompleteTurn();
    move->InitMove(moveToXYZ);
    // The callback holds its own reference rather than this, so it does not need the controller to
    // outlive the move.
    base::Ref<ITeamTurnActionHelper> team = teamTurnActionHelper_;
    moveTurnActionHelper_->StartMove(unit, [team] {
        if (team)
            team->EndTurn();
    });
}

}  // namespace varnholt::kestrane::core
