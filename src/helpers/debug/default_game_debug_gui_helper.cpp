/*
 * Connects two optional buttons to the stage clock's time scale. Awake subscribes to the clicks
 * and keeps the handler ids, which OnDestroy needs to unsubscribe; each click plays the tap sound
 * and then changes the scale if its limit allows.
 */
#include "helpers/debug/default_game_debug_gui_helper.h"

#include "helpers/audio/game_audio_helper.h"
#include "stage/ui/button.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<DefaultGameDebugGUIHelper>("DefaultGameDebugGUIHelper");
}

void DefaultGameDebugGUIHelper::Describe(::stage::Schema<DefaultGameDebugGUIHelper>& schema) {
    schema.Field("increaseSpeedButton", &DefaultGameDebugGUIHelper::increaseSpeedButton_)
        .Field("decreaseSpeedButton", &DefaultGameDebugGUIHelper::decreaseSpeedButton_);
}

void DefaultGameDebugGUIHelper::Awake() {
    if (increaseSpeedButton_)
        increaseSubscription_ = increaseSpeedButton_->Clicked.Add(
            [this](::stage::ui::Button&) { HandleIncreaseSpeedButtonClick(); });
    if (decreaseSpeedButton_)
        decreaseSubscription_ = decreaseSpeedButton_->Clicked.Add(
            [this](::stage::ui::Button&) { HandleDecreaseSpeedButtonClick(); });
}

void DefaultGameDebugGUIHelper::OnDestroy() {
    // The click handlers hold a plain pointer to this component, so they must be removed before it
    // goes. The button is checked again, since it may be unset.
    if (increaseSpeedButton_)
        increaseSpeedButton_->Clicked.Remove(increaseSubscription_);
    if (decreaseSpeedButton_)
        decreaseSpeedButton_->Clicked.Remove(decreaseSubscription_);
}

void DefaultGameDebugGUIHelper::HandleIncreaseSpeedButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    ::stage::Clock& clock = GetStage().GetClock();
    // The limit is tested before the step: 9 becomes 10, and 10 stays. Whole-number scales
    // therefore never pass the maximum.
    if (clock.TimeScale() < kMaximumSpeed)
        clock.SetTimeScale(clock.TimeScale() + 1);
}

void DefaultGameDebugGUIHelper::HandleDecreaseSpeedButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    ::stage::Clock& clock = GetStage().GetClock();
    // Likewise, 2 becomes 1 and 1 stays, so whole-number scales never reach 0 here.
    if (clock.TimeScale() > kMinimumSpeed)
        clock.SetTimeScale(clock.TimeScale() - 1);
}

}  // namespace varnholt::kestrane::core::stage_helpers
