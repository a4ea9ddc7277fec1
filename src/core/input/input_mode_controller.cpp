/*
 * Keeps activeTeam_ current for the derived input modes by listening to the turn controller. The
 * team is set at turn begin and left alone at turn complete, so between turns it still names the
 * last one.
 */
#include "core/input/input_mode_controller.h"

#include "core/teams/i_team_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"

namespace varnholt::kestrane::core {

InputModeController::~InputModeController() {
    Unsubscribe();
}

void InputModeController::Unsubscribe() {
    if (!turnControllerHelper_)
        return;
    turnControllerHelper_->OnTurnBegin().Remove(this, &InputModeController::HandleTurnBegin);
    turnControllerHelper_->OnTurnComplete().Remove(this, &InputModeController::HandleTurnComplete);
}

void InputModeController::SetTurnControllerHelper(base::Ref<ITurnControllerHelper> value) {
    Unsubscribe();
    turnControllerHelper_ = std::move(value);
    if (!turnControllerHelper_)
        return;
    turnControllerHelper_->OnTurnBegin().Add(this, &InputModeController::HandleTurnBegin);
    turnControllerHelper_->OnTurnComplete().Add(this, &InputModeController::HandleTurnComplete);
}

void InputModeController::HandleTurnBegin(const TurnEventArgs& args) {
    // With an id of -1, or while teamsHelper_ is unset, the earlier team stays, so the teams
    // helper has to be set before the first turn begins.
    if (args.ActiveTeamId != -1 && teamsHelper_)
        activeTeam_ = teamsHelper_->GetTeam(args.ActiveTeamId);
}

void InputModeController::HandleTurnComplete(const TurnEventArgs&) {}

}  // namespace varnholt::kestrane::core
