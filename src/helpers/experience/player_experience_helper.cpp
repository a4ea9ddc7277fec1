/*
 * Connects the experience controller to the stage objects it needs and passes calls on to it. The
 * order matters: Awake finds the helpers, OnEnable hands them to the controller, and Start then
 * raises the first value change.
 */
#include "helpers/experience/player_experience_helper.h"

#include "core/input/i_player_input_helper.h"
#include "core/user_data/i_user_data_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void PlayerExperienceHelper::Describe(::stage::Schema<PlayerExperienceHelper>&) {}

void PlayerExperienceHelper::Awake() {
    ::stage::Stage& stage = GetStage();
    // The searches run one after another and the first failure throws, so the references after it
    // stay null.
    userDataHelper_ = stage.FindObjectOfType<IUserDataHelper>(true);
    if (!userDataHelper_)
        throw KestraneException("The User Data Helper was not found in the scene.");
    gameControllerHelper_ = stage.FindObjectOfType<GameControllerHelper>(true);
    if (!gameControllerHelper_)
        throw KestraneException("The Game Controller Helper was not found in the scene.");
    turnControllerHelper_ = stage.FindObjectOfType<TurnControllerHelper>(true);
    if (!turnControllerHelper_)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
    // Despite the member's name, this is the player input helper, not a team.
    playerTeamHelper_ = stage.FindObjectOfType<IPlayerInputHelper>(true);
    if (!playerTeamHelper_)
        throw KestraneException("The Player Input Helper was not found in the scene.");
}

void PlayerExperienceHelper::OnEnable() {
    if (!userDataHelper_)
        return;  // waking failed: there is nothing to award to
    // The turn controller is passed twice because it fills two of the controller's parameters.
    controller_.Initialise(this, userDataHelper_, playerTeamHelper_, turnControllerHelper_.Get(),
                           turnControllerHelper_.Get(), gameControllerHelper_.Get());
}

namespace {
const bool registered = ::stage::RegisterComponent<PlayerExperienceHelper>("PlayerExperienceHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
