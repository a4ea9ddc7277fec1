/*
 * Turn events open and close the input, and pointer calls work inside that window. Turn begin
 * stores the team and sets waitForInput_; a press stores touchedUnit_, and holding it long enough
 * promotes it to activeUnit_, which the per-frame update and the mode changes act on. Confirming
 * closes the window but keeps the active unit, while cancelling drops the unit and leaves the
 * window open. Turn completion clears the units, and turn end then drops the team, which
 * completion still needs.
 */
#include "core/input/player_input_controller.h"

#include "camera/i_camera_helper.h"
#include "core/destruction/i_unit_destruct_helper.h"
#include "core/game_config/player_type_id.h"
#include "core/input/i_player_camera_input_helper.h"
#include "core/input/i_player_input_helper.h"
#include "core/input/i_player_input_view_helper.h"
#include "core/input/i_terrain_mask_helper.h"
#include "core/network/i_network_entity_helper.h"
#include "core/teams/i_human_team_type_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/unit/i_unit_view_helper.h"
#include "core/validation/validator.h"

namespace varnholt::kestrane::core {

bool PlayerInputController::WaitForInput() {
    // Compares with the turn controller's current id, so a stored team stops counting as soon as
    // the controller reports another one, even before a turn event arrives here.
    return activeTeam_ && turnControllerHelper_ &&
           activeTeam_->GetTeamId() == turnControllerHelper_->GetActiveTeamId();
}

bool PlayerInputController::TakesOrders() {
    // Only a human team's turn, and only until its order is given: during an AI turn,
    // or while a confirmed order plays out, a hold must not pick a unit.
    return waitForInput_ && WaitForInput();
}

void PlayerInputController::Update(float) {
    if (activeUnit_ && playerInputHelper_)
        playerInputHelper_->UpdateInputMode(activeUnit_);
}

void PlayerInputController::HandleLeftMouseButtonDown() {
    // lastTouchedUnit_ outlives touchedUnit_, so the old highlight goes even when this press hits
    // nothing or a unit that takes no orders.
    if (Validator::ValidateUnit(lastTouchedUnit_))
        if (base::Ref<IUnitViewHelper> view = lastTouchedUnit_->GetUnitViewHelper())
            view->HideHighlight();
    touchedUnit_ = playerInputHelper_ ? playerInputHelper_->GetTouchedUnit() : nullptr;
    if (!ValidateTouchedUnit())
        return;
    lastTouchedUnit_ = touchedUnit_;
    if (playerInputHelper_->GetActiveInputModeId() == PlayerInputModeId::None)
        if (base::Ref<IUnitViewHelper> view = touchedUnit_->GetUnitViewHelper())
            view->ShowHighlight();
}

void PlayerInputController::TryActivateInputMode(const Vector3& mouseXYZ, float deltaTime) {
    if (!ValidateTouchedUnit())
        return;
    // The camera is held from the first frame of the press, well before the unit is selected, so
    // that the same drag does not also move the view. HandleLeftMouseButtonUp releases it.
    FreezeCameraInput(true);
    pressTime_ -= deltaTime;
    // pressTime_ counts down from 0.25 while unitPressTime_ counts up to 0.75. With frames of 0.1
    // s the timer shows in the third (0.25 - 0.3 is below 0) and the unit is selected in the
    // eighth (0.8). isInputMode_ keeps the timer from being shown again on later frames of the
    // same hold.
    if (pressTime_ <= 0 && !isInputMode_) {
        isInputMode_ = true;
        ShowInputTimer(mouseXYZ);
    }
    unitPressTime_ += deltaTime;
    if (unitPressTime_ < InputDelaySeconds)
        return;
    HideInputTimer();
    // Another unit of the team was under input: its mode (its ghost, its range) goes
    // with it before the new unit's starts.
    if (activeUnit_ && activeUnit_ != touchedUnit_ && playerInputHelper_)
        playerInputHelper_->CancelInputMode(activeUnit_);
    // Set before the calls below, because GoToInputMode and HandleInputBegin work on activeUnit_.
    // activeTeam_ cannot be null here: ValidateTouchedUnit passes only with a stored team.
    activeUnit_ = touchedUnit_;
    activeTeam_->SetActiveUnitTurn(activeUnit_);
    GoToInputMode(PlayerInputModeId::Move);
    HandleInputBegin(activeUnit_);
    EnableTerrainMask(true);
}

// Ends the hold only. A unit already selected stays active in its mode, and a hold let go too
// early leaves no time behind for the next press.
void PlayerInputController::HandleLeftMouseButtonUp() {
    isInputMode_ = false;
    unitPressTime_ = 0;
    pressTime_ = TimerDelaySeconds;
    FreezeCameraInput(false);
    HideInputTimer();
}

// Skips ValidateTouchedUnit on purpose of its wider use: turn, team, ownership and freeze_ are not
// checked. The camera stays held until HandleLeftMouseButtonUp.
void PlayerInputController::SetUnitPosition(const Vector3& mouseXYZ) {
    if (!Validator::ValidateUnit(touchedUnit_))
        return;
    FreezeCameraInput(true);
    touchedUnit_->SetPosition(mouseXYZ);
}

void PlayerInputController::GoToInputMode(PlayerInputModeId inputMode) {
    if (freeze_ || !playerInputHelper_)
        return;
    // The running mode is cancelled before the next one is announced, so two modes do not overlap
    // on the unit.
    playerInputHelper_->CancelInputMode(activeUnit_);
    playerInputHelper_->HandlePlayerInputChanged(inputMode);
    // Move, Combat and Tool show the mask; None takes it away.
    EnableTerrainMask(inputMode != PlayerInputModeId::None);
}

void PlayerInputController::ShowPlayerInputView(base::Ref<IUnitHelper> activeUnit) {
    if (!freeze_ && playerInputViewHelper_)
        playerInputViewHelper_->Show(std::move(activeUnit));
}

void PlayerInputController::HidePlayerInputView() {
    isInputMode_ = false;
    if (playerInputViewHelper_)
        playerInputViewHelper_->Hide();
}

// Talks to the input helper directly because GoToInputMode does nothing while frozen, and a cancel
// must still work then. waitForInput_ is left as it is, so the player can hold another unit in the
// same turn.
void PlayerInputController::HandleCancelInput() {
    if (playerInputHelper_) {
        playerInputHelper_->CancelInputMode(activeUnit_);
        playerInputHelper_->HandlePlayerInputChanged(PlayerInputModeId::None);
    }
    EnableTerrainMask(false);
    HandleInputEnd();
    ClearActiveUnit();
}

void PlayerInputController::HandleConfirmInput() {
    // The order is given: no further hold takes a unit until the next turn.
    waitForInput_ = false;
    if (playerInputHelper_)
        playerInputHelper_->ConfirmInputMode(activeUnit_);
    // activeUnit_ is kept, so Update goes on driving the mode while the order plays out; the
    // turn's completion clears it.
    EnableTerrainMask(false);
    HandleInputEnd();
}

void PlayerInputController::Reset() {
    if (playerInputHelper_) {
        playerInputHelper_->CancelInputMode(activeUnit_);
        playerInputHelper_->HandlePlayerInputChanged(PlayerInputModeId::None);
    }
    // lastTouchedUnit_ is not cleared here, since ClearActiveUnit needs it to remove the
    // highlight.
    touchedUnit_ = nullptr;
    ClearActiveUnit();
}

void PlayerInputController::ShowInputTimer(const Vector3& xyz) {
    if (playerInputViewHelper_)
        playerInputViewHelper_->ShowTimer(xyz);
}

void PlayerInputController::HideInputTimer() {
    if (playerInputViewHelper_)
        playerInputViewHelper_->HideTimer();
}

void PlayerInputController::SetTurnControllerHelper(base::Ref<ITurnControllerHelper> value) {
    // The handlers capture this object, so the old subscriptions must be removed while the old
    // helper is still stored.
    HandleDestroy();
    turnControllerHelper_ = std::move(value);
    if (!turnControllerHelper_)
        return;
    turnBegin_ =
        turnControllerHelper_->OnTurnBegin().Add([this](const TurnEventArgs& a) { HandleTurnBegin(a); });
    turnComplete_ = turnControllerHelper_->OnTurnComplete().Add(
        [this](const TurnEventArgs& a) { HandleTurnComplete(a); });
    turnEnd_ = turnControllerHelper_->OnTurnEnd().Add([this](const TurnEventArgs& a) { HandleTurnEnd(a); });
}

void PlayerInputController::HandleDestroy() {
    if (turnControllerHelper_) {
        turnControllerHelper_->OnTurnBegin().Remove(turnBegin_);
        turnControllerHelper_->OnTurnComplete().Remove(turnComplete_);
        turnControllerHelper_->OnTurnEnd().Remove(turnEnd_);
    }
    turnBegin_ = turnComplete_ = turnEnd_ = {};
}

void PlayerInputController::HandleTurnBegin(const TurnEventArgs& args) {
    // An id of -1 names no team; the stored team and waitForInput_ then keep their values.
    if (args.ActiveTeamId == -1 || !teamsHelper_)
        return;
    activeTeam_ = teamsHelper_->GetTeam(args.ActiveTeamId);
    // Follows the team assignment because ActiveTeamIsHuman reads activeTeam_. For an AI team the
    // flag is false and holds are refused.
    waitForInput_ = ActiveTeamIsHuman();
}

void PlayerInputController::HandleTurnComplete(const TurnEventArgs& args) {
    // A completion for a team other than the stored one is ignored: with team 1 stored, an event
    // for team 0 must not clear team 1's input.
    if (args.ActiveTeamId == -1 || !activeTeam_ || activeTeam_->GetTeamId() != args.ActiveTeamId)
        return;
    // A turn may complete with a unit still under input (a deploy, the clock): its
    // panel and the terrain mask go with it.
    const bool underInput = activeUnit_ && waitForInput_;
    // underInput is read first because this line and Reset clear both values it depends on. After
    // a confirm it is false, so HandleInputEnd, already called there, is not called twice.
    waitForInput_ = false;
    Reset();
    ClearActiveUnit();
    EnableTerrainMask(false);
    HideInputTimer();
    if (underInput)
        HandleInputEnd();
    HidePlayerInputView();
}

void PlayerInputController::HandleTurnEnd(const TurnEventArgs&) {
    activeTeam_ = nullptr;
    waitForInput_ = false;
}

bool PlayerInputController::ValidateTouchedUnit() {
    // TakesOrders also proves that activeTeam_ is set, which the team comparison at the end relies
    // on.
    if (freeze_ || !TakesOrders() || !Validator::ValidateUnit(touchedUnit_))
        return false;
    // In a networked game only the units this client owns take its input.
    if (base::Ref<INetworkEntityHelper> entity = touchedUnit_.As<INetworkEntityHelper>();
        entity && !entity->IsMine())
        return false;
    // A unit without a destruct helper has no health to run out and passes.
    if (base::Ref<IUnitDestructHelper> health = touchedUnit_->GetDestructHelper();
        health && health->HealthDepleted())
        return false;
    return touchedUnit_->GetTeamId() == activeTeam_->GetTeamId();
}

bool PlayerInputController::ActiveTeamIsHuman() {
    return activeTeam_ && activeTeam_->GetPlayerType() == PlayerTypeId::Human;
}

void PlayerInputController::HandleInputBegin(base::Ref<IUnitHelper> unit) {
    if (!ActiveTeamIsHuman())
        return;
    playerInputHelper_->HandleInputBegin();
    if (base::Ref<IHumanTeamTypeHelper> human = activeTeam_->GetHumanTeamHelper())
        human->SendShowPlayerInputView(std::move(unit));
}

// Needs activeTeam_ still stored to reach the human team's panel, so it must run before
// HandleTurnEnd clears the team.
void PlayerInputController::HandleInputEnd() {
    if (!ActiveTeamIsHuman() || !playerInputHelper_)
        return;
    playerInputHelper_->HandleInputEnd();
    if (base::Ref<IHumanTeamTypeHelper> human = activeTeam_->GetHumanTeamHelper())
        human->SendHidePlayerInputView();
}

// The highlight is taken from lastTouchedUnit_, the unit that HandleLeftMouseButtonDown gave it
// to, which need not be the active one.
void PlayerInputController::ClearActiveUnit() {
    if (Validator::ValidateUnit(lastTouchedUnit_))
        if (base::Ref<IUnitViewHelper> view = lastTouchedUnit_->GetUnitViewHelper())
            view->HideHighlight();
    activeUnit_ = nullptr;
}

void PlayerInputController::EnableTerrainMask(bool enable) {
    if (!terrainMaskHelper_)
        return;
    if (enable)
        terrainMaskHelper_->Enable();
    else
        terrainMaskHelper_->Disable();
}

// Acts on the camera's gestures only and is unrelated to freeze_, which blocks unit input.
void PlayerInputController::FreezeCameraInput(bool freeze) {
    if (!cameraHelper_)
        return;
    if (base::Ref<IPlayerCameraInputHelper> gestures = cameraHelper_->GetCameraInputHelper()) {
        if (freeze)
            gestures->Freeze();
        else
            gestures->Unfreeze();
    }
}

}  // namespace varnholt::kestrane::core
