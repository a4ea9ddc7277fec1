#include "helpers/tutorials/tutorial_step_helper.h"

#include "core/unit/i_unit_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/input/player_input_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/localization/game_localization_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/tutorials/tutorial_helper.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<TutorialStepHelper>("TutorialStepHelper");

/// The pointer hovers this far above the tutorial unit.
constexpr float kPointerHeight = 8;
}  // namespace

void TutorialStepHelper::Describe(::stage::Schema<TutorialStepHelper>& schema) {
    DescribeStep(schema);
}

void TutorialStepHelper::Awake() {
    ::stage::Stage& stage = GetStage();
    GameManagerHelper* manager = GameManagerHelper::Instance(stage);
    gameControllerHelper_ = manager ? manager->GetGameControllerHelper() : nullptr;
    if (!gameControllerHelper_)
        throw KestraneException("The Game Controller Helper was not found in the scene.");
    turnControllerHelper_ = manager->GetTurnControllerHelper();
    if (!turnControllerHelper_)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
    playerInputHelper_ = stage.FindObjectOfType<PlayerInputHelper>(true);
    tutorialHelper_ = GetComponentInParent<TutorialHelper>(true);
    playerTeam_ = turnControllerHelper_->GetPlayerTeam();
}

void TutorialStepHelper::OnEnable() {
    tutorialStepController_.SetTurnControllerHelper(turnControllerHelper_.Get());
    tutorialStepController_.SetTeamsHelper(turnControllerHelper_.Get());
    tutorialStepController_.SetPlayerInputHelper(playerInputHelper_.Get());
}

std::string TutorialStepHelper::GetTutorialText() {
    return GameLocalizationHelper::Text(GetStage(), tutorialTextKey_);
}

::stage::Routine TutorialStepHelper::DoTutorialStep() {
    while (!TutorialStepIsComplete())
        co_await WaitForTutorialStep();
}

::stage::Routine TutorialStepHelper::WaitForTutorialStep() {
    co_await ::stage::NextFrame{};
}

void TutorialStepHelper::SendBackTo(int stepIndex) {
    if (tutorialHelper_)
        tutorialHelper_->GetTutorialController().GoToStep(stepIndex);
    CompleteTutorialStep();
}

void PlayerInputTutorialStepHelper::OnEnable() {
    TutorialStepHelper::OnEnable();
    playerInputTutorialStepController_.SetPlayerInputTutorialStepHelper(this);
    playerInputTutorialStepController_.SetPlayerInputHelper(playerInputHelper_.Get());
    playerInputTutorialStepController_.SetTeamsHelper(turnControllerHelper_.Get());
}

void PlayerInputTutorialStepHelper::OnDestroy() {
    playerInputTutorialStepController_.Destroy();
}

std::optional<Vector3> PlayerInputTutorialStepHelper::GetPointerTarget() {
    Vector3 position = GetTutorialUnit()->GetPosition();
    position[1] += kPointerHeight;
    return position;
}

}  // namespace varnholt::kestrane::core::stage_helpers
