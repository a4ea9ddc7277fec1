/*
 * Turns button clicks into switching the component's own object on or off, or into a quit request
 * to the stage. Awake checks both buttons and subscribes to them, and OnDestroy removes those
 * handlers by the ids it kept.
 */
#include "helpers/views/exit_app_view_helper.h"

#include "helpers/audio/game_audio_helper.h"
#include "helpers/kestrane_exception.h"
#include "stage/ui/button.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void ExitAppViewHelper::Describe(::stage::Schema<ExitAppViewHelper>& schema) {
    schema.Field("cancelButton", &ExitAppViewHelper::cancelButton_)
        .Field("confirmButton", &ExitAppViewHelper::confirmButton_)
        .Method("Show", &ExitAppViewHelper::Show)
        .Method("Hide", &ExitAppViewHelper::Hide)
        .Method("HandleExitButtonClick", &ExitAppViewHelper::HandleExitButtonClick);
}

namespace {
// Exists for its initialiser, which registers the component under its scene name while the
// program's statics are set up.
const bool registered = ::stage::RegisterComponent<ExitAppViewHelper>("ExitAppViewHelper");
}

void ExitAppViewHelper::Awake() {
    // Both buttons are tested before either handler is added, so a throw leaves no subscription
    // behind.
    if (!cancelButton_)
        throw KestraneException("The Cancel Button has not been assigned.");
    if (!confirmButton_)
        throw KestraneException("The Confirm Button has not been assigned.");
    cancelClick_ = cancelButton_->Clicked.Add([this](::stage::ui::Button&) { HandleCancelButtonClick(); });
    confirmClick_ = confirmButton_->Clicked.Add([this](::stage::ui::Button&) { HandleConfirmButtonClick(); });
}

void ExitAppViewHelper::Start() {
    Hide();
}

void ExitAppViewHelper::OnDestroy() {
    // The handlers capture this component, so they must come off before it goes; a later click
    // would otherwise call into a destroyed object.
    if (cancelButton_)
        cancelButton_->Clicked.Remove(cancelClick_);
    if (confirmButton_)
        confirmButton_->Clicked.Remove(confirmClick_);
}

void ExitAppViewHelper::Show() {
    Owner().SetActive(true);
}

void ExitAppViewHelper::Hide() {
    Owner().SetActive(false);
}

// Awake adds no handler for this one; a scene button reaches it through the method name given in
// Describe.
void ExitAppViewHelper::HandleExitButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    Show();
}

void ExitAppViewHelper::HandleCancelButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    Hide();
}

void ExitAppViewHelper::HandleConfirmButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    GetStage().RequestQuit();
}

}  // namespace varnholt::kestrane::core::stage_helpers
