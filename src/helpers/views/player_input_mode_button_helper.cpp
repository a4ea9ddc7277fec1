/*
 * Turns a click on a scene button into an event carrying one input mode, so a listener serving
 * several buttons can tell which was tapped. The subscription made on waking lasts until the
 * component is destroyed.
 */
#include "helpers/views/player_input_mode_button_helper.h"

#include "helpers/audio/game_audio_helper.h"
#include "helpers/kestrane_exception.h"
#include "stage/ui/button.h"

namespace varnholt::kestrane::core::stage_helpers {

void PlayerInputModeButtonHelper::Describe(::stage::Schema<PlayerInputModeButtonHelper>& schema) {
    schema.Field("playerInputMode", &PlayerInputModeButtonHelper::playerInputMode_)
        .Field("button", &PlayerInputModeButtonHelper::button_);
}

namespace {
const bool registered =
    ::stage::RegisterComponent<PlayerInputModeButtonHelper>("PlayerInputModeButtonHelper");
}

void PlayerInputModeButtonHelper::Awake() {
    if (!button_)
        throw KestraneException("The Button component has not been assigned.");
    // The handler captures this component, so its id is kept for OnDestroy to remove; otherwise
    // the button could call a destroyed object.
    click_ = button_->Clicked.Add([this](::stage::ui::Button&) { HandleClick(); });
}

void PlayerInputModeButtonHelper::OnDestroy() {
    if (button_)
        button_->Clicked.Remove(click_);
}

void PlayerInputModeButtonHelper::Enable() {
    button_->SetInteractable(true);
}

void PlayerInputModeButtonHelper::Disable() {
    button_->SetInteractable(false);
}

void PlayerInputModeButtonHelper::HandleClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    OnPlayerInputModeButtonClick.Raise(playerInputMode_);
}

}  // namespace varnholt::kestrane::core::stage_helpers
