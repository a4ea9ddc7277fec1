/*
 * Keeps a panel on one unit and passes its button clicks on to helpers. Init picks the unit;
 * Update then moves the panel and cancels once the unit fails Validate. Turn events run beside
 * this: HandleTurnBegin fetches the helper that confirm and cancel go to, and HandleTurnComplete
 * drops it, so outside that span those two clicks send nothing. The helpers are set from outside,
 * and calls on a null one are skipped.
 */
#include "core/views/player_input_view_controller.h"

#include "core/game_config/player_type_id.h"
#include "core/input/i_player_input_helper.h"
#include "core/input/i_player_input_view_helper.h"
#include "core/kestrane_exception.h"
#include "core/teams/i_human_team_type_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"
#include "core/unit/i_unit_ghost_view_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/unit/i_unit_view_helper.h"

namespace varnholt::kestrane::core {

PlayerInputViewController::~PlayerInputViewController() {
    Unsubscribe();
}

void PlayerInputViewController::Init(base::Ref<IUnitHelper> activeUnit) {
    activeUnit_ = std::move(activeUnit);
    // A null unit leaves this false, so Update idles, though the mode still becomes Move.
    following_ = static_cast<bool>(activeUnit_);
    currentPlayerInpuitId_ = PlayerInputModeId::Move;
    SetViewPosition();
}

void PlayerInputViewController::Reset() {
    activeUnit_ = nullptr;
    following_ = false;
    currentPlayerInpuitId_ = PlayerInputModeId::None;
}

void PlayerInputViewController::Update(float /*deltaTime*/) {
    // Tests the flag and not the ref: the ref of a destroyed unit reads empty, just as with no
    // unit, and the flag tells that a cancel is still due.
    if (!following_)
        return;
    if (activeUnit_ && activeUnit_->Validate()) {
        UpdateViewPosition();
        return;
    }
    // The unit was destroyed or lost its health under the panel: its order goes,
    // once.
    if (activePlayerTeamModeHelper_)
        activePlayerTeamModeHelper_->SendCancel();
    // Clears the flag, so the next Update returns at once and sends no second cancel.
    Reset();
}

// Leaves `position` untouched on false, so callers test the result first. With the unit at x 1 and
// its ghost at x 4 the result is 4; without a view or ghost it is 1.
bool PlayerInputViewController::FollowedPosition(Vector3& position) {
    if (!activeUnit_)
        return false;
    if (base::Ref<IUnitViewHelper> view = activeUnit_->GetUnitViewHelper())
        if (base::Ref<IUnitGhostViewHelper> ghost = view->GetGhostView()) {
            position = ghost->GetPosition();
            return true;
        }
    position = activeUnit_->GetPosition();
    return true;
}

void PlayerInputViewController::SetViewPosition() {
    Vector3 position{};
    if (playerInputViewHelper_ && FollowedPosition(position))
        playerInputViewHelper_->SetPosition(position);
}

void PlayerInputViewController::UpdateViewPosition() {
    Vector3 position{};
    if (playerInputViewHelper_ && FollowedPosition(position))
        playerInputViewHelper_->UpdatePosition(position);
}

void PlayerInputViewController::HandleInputModeButtonClick(PlayerInputModeId inputMode) {
    if (playerTeamHelper_)
        playerTeamHelper_->SetInputMode(inputMode);
    currentPlayerInpuitId_ = inputMode;
}

void PlayerInputViewController::HandleConfirmButtonClick() {
    if (activePlayerTeamModeHelper_)
        activePlayerTeamModeHelper_->SendConfirm(currentPlayerInpuitId_);
}

void PlayerInputViewController::HandleCancelButtonClick() {
    if (activePlayerTeamModeHelper_)
        activePlayerTeamModeHelper_->SendCancel();
}

void PlayerInputViewController::SetTurnControllerHelper(base::Ref<ITurnControllerHelper> value) {
    // Must come before the move: the handler ids belong to the old controller.
    Unsubscribe();
    turnControllerHelper_ = std::move(value);
    if (!turnControllerHelper_)
        return;
    // The handlers capture a bare `this`, so they must be removed before this object goes.
    turnBegin_ =
        turnControllerHelper_->OnTurnBegin().Add([this](const TurnEventArgs& a) { HandleTurnBegin(a); });
    turnComplete_ = turnControllerHelper_->OnTurnComplete().Add(
        [this](const TurnEventArgs& a) { HandleTurnComplete(a); });
}

void PlayerInputViewController::Unsubscribe() {
    if (!turnControllerHelper_)
        return;
    turnControllerHelper_->OnTurnBegin().Remove(turnBegin_);
    turnControllerHelper_->OnTurnComplete().Remove(turnComplete_);
}

void PlayerInputViewController::HandleTurnBegin(const TurnEventArgs& args) {
    // -1 means no team; this return and the next leave the current helper as it was.
    if (args.ActiveTeamId == -1 || !teamsHelper_)
        return;
    base::Ref<ITeamHelper> team = teamsHelper_->GetTeam(args.ActiveTeamId);
    if (!team || team->GetPlayerType() != PlayerTypeId::Human)
        return;
    activePlayerTeamModeHelper_ = team->GetHumanTeamHelper();
    if (!activePlayerTeamModeHelper_)
        throw KestraneException("The Human Team Helper does not have a Player Team Mode Helper.");
}

void PlayerInputViewController::HandleTurnComplete(const TurnEventArgs& /*args*/) {
    activePlayerTeamModeHelper_ = nullptr;
}

}  // namespace varnholt::kestrane::core
