/*
 * Drives a dialog from three buttons, using its own object's active state as the only record of
 * whether it is open. Awake checks the buttons, subscribes and looks for the game manager; Start
 * then hides the object. Confirming passes the quit to the manager, which is looked up again if it
 * was missing at first.
 */
#include "helpers/views/exit_game_view_helper.h"

#include "helpers/audio/game_audio_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/kestrane_exception.h"
#include "stage/ui/button.h"
#include "stage/world/object.h"

namespace varnholt::kestrane::core::stage_helpers {

void ExitGameViewHelper::Describe(::stage::Schema<ExitGameViewHelper>& schema) {
    schema.Field("exitButton", &ExitGameViewHelper::exitButton_)
        .Field("cancelButton", &ExitGameViewHelper::cancelButton_)
        .Field("confirmButton", &ExitGameViewHelper::confirmButton_)
        .Method("Show", &ExitGameViewHelper::Show)
        .Method("Hide", &ExitGameViewHelper::Hide);
}

namespace {
const bool registered = ::stage::RegisterComponent<ExitGameViewHelper>("ExitGameViewHelper");
}

void ExitGameViewHelper::Awake() {
    // All three tests come before the first subscription, so a throw leaves no handler on any
    // button.
    if (!exitButton_)
        throw KestraneException("The Exit Button has not been assigned.");
    if (!cancelButton_)
        throw KestraneException("The Cancel Button has not been assigned.");
    if (!confirmButton_)
        throw KestraneException("The Confirm Button has not been assigned.");
    // Subscribed while the dialog is still active: after Start its object is switched off, and a
    // click on this button is what brings it back.
    exitClick_ = exitButton_->Clicked.Add([this](::stage::ui::Button&) { HandleExitButtonClick(); });
    cancelClick_ = cancelButton_->Clicked.Add([this](::stage::ui::Button&) { HandleCancelButtonClick(); });
    confirmClick_ = confirmButton_->Clicked.Add([this](::stage::ui::Button&) { HandleConfirmButtonClick(); });
    gameManagerHelper_ = GameManagerHelper::Instance(GetStage());
}

void ExitGameViewHelper::Start() {
    Hide();
}

// Each handler captures this component, so each is removed before the component goes and no later
// click can reach it.
void ExitGameViewHelper::OnDestroy() {
    if (exitButton_)
        exitButton_->Clicked.Remove(exitClick_);
    if (cancelButton_)
        cancelButton_->Clicked.Remove(cancelClick_);
    if (confirmButton_)
        confirmButton_->Clicked.Remove(confirmClick_);
}

void ExitGameViewHelper::Show() {
    Owner().SetActive(true);
}

void ExitGameViewHelper::Hide() {
    Owner().SetActive(false);
}

void ExitGameViewHelper::HandleExitButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    Show();
}

void ExitGameViewHelper::HandleCancelButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    Hide();
}

void ExitGameViewHelper::HandleConfirmButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    // The manager may not have existed when Awake ran, so an empty reference gets a second lookup.
    if (!gameManagerHelper_)
        gameManagerHelper_ = GameManagerHelper::Instance(GetStage());
    // Still no manager: the error is logged with this object's path, and the dialog stays open, so
    // the player can cancel or try again.
    if (!gameManagerHelper_) {
        Log().Errorf("{}: there is no game manager to quit the game", Owner().Path());
        return;
    }
    gameManagerHelper_->QuitGame();
}

}  // namespace varnholt::kestrane::core::stage_helpers
