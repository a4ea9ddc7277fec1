/*
 * Collects what an input mode needs in Awake and shows its frozen state on the action panel.
 * Freeze and Unfreeze use the panel without a test, relying on Awake having thrown if it was
 * missing. A mode that overrides Awake therefore has to call this one.
 */
#include "helpers/input/input_mode_helper.h"

#include "core/input/i_player_input_helper.h"
#include "core/input/i_player_input_view_helper.h"
#include "core/kestrane_exception.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/world/object.h"

namespace varnholt::kestrane::core::stage_helpers {

const bool idleRegistered = ::stage::RegisterComponent<IdleInputModeHelper>("IdleInputModeHelper");

void InputModeHelper::Awake() {
    GameManagerHelper* manager = GameManagerHelper::Instance(GetStage());
    turnControllerHelper_ = manager ? manager->GetTurnControllerHelper() : nullptr;
    if (!turnControllerHelper_)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
    playerInputHelper_ = Owner().GetComponent<IPlayerInputHelper>();
    if (!playerInputHelper_)
        throw KestraneException("Input Mode Helper must be attached to a Player Input Helper.");
    // The panel is not searched for here, so it must be set before Awake runs.
    if (!playerInputViewHelper_)
        throw KestraneException("The Player Input View Helper was not found in the scene.");
}

void InputModeHelper::Freeze() {
    // This only sets the flag; a mode that acts in its own Update has to test it there, as the
    // Combat mode does.
    freeze_ = true;
    playerInputViewHelper_->DisableInputMode(playerInputMode_);
}

void InputModeHelper::Unfreeze() {
    freeze_ = false;
    playerInputViewHelper_->EnableInputMode(playerInputMode_);
}

}  // namespace varnholt::kestrane::core::stage_helpers
