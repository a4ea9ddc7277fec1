/*
 * Forwards each request to the one stored player input, directly or, for a single mode, through
 * the mode object looked up by its id. The frozen state is kept by the input or the mode, not
 * here, so SendConfirm asks the mode each time.
 */
#include "core/teams/team_type_controller.h"

#include "core/input/i_input_mode_helper.h"
#include "core/input/i_player_input_helper.h"

namespace varnholt::kestrane::core {

void HumanTeamTypeController::FreezePlayerInput() {
    if (playerInputHelper_)
        playerInputHelper_->Freeze();
}

void HumanTeamTypeController::UnfreezePlayerInput() {
    if (playerInputHelper_)
        playerInputHelper_->Unfreeze();
}

void HumanTeamTypeController::FreezePlayerInputMode(PlayerInputModeId mode) {
    if (!playerInputHelper_)
        return;
    // The lookup may find no mode for the id; the request is then dropped.
    if (base::Ref<IInputModeHelper> inputMode = playerInputHelper_->GetPlayerInputMode(mode))
        inputMode->Freeze();
}

void HumanTeamTypeController::UnfreezePlayerInputMode(PlayerInputModeId mode) {
    if (!playerInputHelper_)
        return;
    if (base::Ref<IInputModeHelper> inputMode = playerInputHelper_->GetPlayerInputMode(mode))
        inputMode->Unfreeze();
}

void HumanTeamTypeController::SendShowPlayerInputView(base::Ref<IUnitHelper> activeUnit) {
    if (playerInputHelper_)
        playerInputHelper_->ShowPlayerInputView(std::move(activeUnit));
}

void HumanTeamTypeController::SendHidePlayerInputView() {
    if (playerInputHelper_)
        playerInputHelper_->HidePlayerInputView();
}

void HumanTeamTypeController::SendConfirm(PlayerInputModeId mode) {
    if (!playerInputHelper_)
        return;
    // Only a mode that is found and frozen blocks the confirm; an id without a mode lets it
    // through. The confirm then goes to the input as a whole, without the mode.
    if (base::Ref<IInputModeHelper> inputMode = playerInputHelper_->GetPlayerInputMode(mode);
        inputMode && inputMode->IsFrozen())
        return;
    playerInputHelper_->HandleConfirmInput();
}

void HumanTeamTypeController::SendCancel() {
    if (playerInputHelper_)
        playerInputHelper_->HandleCancelInput();
}

}  // namespace varnholt::kestrane::core
