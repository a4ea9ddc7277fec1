/*
 * Holds what tutorial steps share: the scene lookups, the text for the device in use, the wait
 * until completion and the jump to another step. Awake resolves the helpers and OnEnable passes
 * them to the controllers; the tutorial's routine then awaits DoTutorialStep, which tests for
 * completion between waits. The input and powerups bases each add a controller, set up in OnEnable
 * and destroyed in OnDestroy, and point above the tutorial unit. The powerups base also finds the
 * kit and highlight views on first use.
 */
#include "helpers/tutorials/tutorial_step_helper.h"

#include "core/unit/i_unit_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/input/player_input_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/localization/game_localization_helper.h"
#include "helpers/powerups/xml_powerups_database_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/tutorials/tutorial_helper.h"
#include "helpers/tutorials/tutorial_views.h"
#include "helpers/views/game_kit_powerup_view_helper.h"
#include "stage/input/input.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
// Covers the plain step only; the input and powerups bases are not registered here.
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
    // A missing manager ends here too, since it leaves this reference null; below this check the
    // manager is known to exist.
    if (!gameControllerHelper_)
        throw KestraneException("The Game Controller Helper was not found in the scene.");
    turnControllerHelper_ = manager->GetTurnControllerHelper();
    if (!turnControllerHelper_)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
    playerInputHelper_ = stage.FindObjectOfType<PlayerInputHelper>(true);
    // The step finds its tutorial through its parents, so it has to sit under one. Without it,
    // IsCurrentStep is false and SendBackTo only completes the step.
    tutorialHelper_ = GetComponentInParent<TutorialHelper>(true);
    playerTeam_ = turnControllerHelper_->GetPlayerTeam();
}

void TutorialStepHelper::OnEnable() {
    tutorialStepController_.SetTurnControllerHelper(turnControllerHelper_.Get());
    tutorialStepController_.SetTeamsHelper(turnControllerHelper_.Get());
    tutorialStepController_.SetPlayerInputHelper(playerInputHelper_.Get());
}

// A touch or ray pointer decides at once; any other source leaves the switch and is settled by
// whether the right hand's controller is valid. Without an input object the answer is Mouse.
TutorialDevice TutorialStepHelper::DeviceInUse() {
    const ::stage::Input* input = GetStage().TryGet<::stage::Input>();
    if (!input)
        return TutorialDevice::Mouse;
    switch (input->GetPointer().Source()) {
        case ::stage::PointerSource::Touch:
            return TutorialDevice::Touch;
        case ::stage::PointerSource::Ray:
            return TutorialDevice::Headset;
        default:
            break;
    }
    // Before the pointer has moved: a headset's hand that has been heard of.
    return input->GetXRController(::stage::XRNode::RightHand).valid ? TutorialDevice::Headset
                                                                    : TutorialDevice::Mouse;
}

std::string TutorialStepHelper::GetTutorialText() {
    LocalizationHelper* table = GameLocalizationHelper::Instance(GetStage());
    // The device is read again on each call, so the text can change when the player switches
    // device. The lambda reports which key variants have a localized value; without a table it
    // reports none.
    const std::string key = TutorialTextKeyFor(
        tutorialTextKey_, DeviceInUse(),
        [table](const std::string& variant) { return table && table->HasLocalizedValue(variant); });
    return GameLocalizationHelper::Text(GetStage(), key);
}

::stage::Routine TutorialStepHelper::DoTutorialStep() {
    // Completion is tested before the first wait, so a step that is already complete returns
    // without spending a frame. The wait is virtual: a step can override it to check a condition
    // each frame, and the loop sees the result as soon as the override returns.
    while (!TutorialStepIsComplete())
        co_await WaitForTutorialStep();
}

::stage::Routine TutorialStepHelper::WaitForTutorialStep() {
    // This suspension lets the frame go on; an override that neither waits nor completes the step
    // would keep the loop above spinning.
    co_await ::stage::NextFrame{};
}

bool TutorialStepHelper::IsCurrentStep() {
    return tutorialHelper_ &&
           tutorialHelper_->GetCurrentStep().Get() == static_cast<ITutorialStepHelper*>(this);
}

void TutorialStepHelper::SendBackTo(int stepIndex) {
    // The target is set before the step completes, so it is in place when the tutorial's routine
    // sees the step done and advances. Completing alone would let the tutorial go on as after a
    // normal finish.
    if (tutorialHelper_)
        tutorialHelper_->GetTutorialController().GoToStep(stepIndex);
    CompleteTutorialStep();
}

void PlayerInputTutorialStepHelper::OnEnable() {
    // The base wires the general step controller first; both use the helpers found in Awake.
    TutorialStepHelper::OnEnable();
    playerInputTutorialStepController_.SetPlayerInputTutorialStepHelper(this);
    playerInputTutorialStepController_.SetPlayerInputHelper(playerInputHelper_.Get());
    playerInputTutorialStepController_.SetTeamsHelper(turnControllerHelper_.Get());
}

void PlayerInputTutorialStepHelper::OnDestroy() {
    playerInputTutorialStepController_.Destroy();
}

std::optional<Vector3> PlayerInputTutorialStepHelper::GetPointerTarget() {
    // Needs a tutorial unit to exist. The position is read on each call, and only its height
    // changes: a unit at height 2 gets the pointer at 10.
    Vector3 position = GetTutorialUnit()->GetPosition();
    position[1] += kPointerHeight;
    return position;
}

void PlayerPowerupsTutorialStepHelper::Awake() {
    // The base's checks come first, so a missing game or turn controller is raised before a
    // missing powerups database.
    TutorialStepHelper::Awake();
    xmlPowerupsDatabaseHelper_ = XMLPowerupsDatabaseHelper::Instance(GetStage());
    if (!xmlPowerupsDatabaseHelper_)
        throw KestraneException("The XML Powerups Database Helper was not found in the scene.");
}

void PlayerPowerupsTutorialStepHelper::OnEnable() {
    TutorialStepHelper::OnEnable();
    playerPowerupsTutorialStepController_.SetPlayerPowerupsTutorialStepHelper(this);
    playerPowerupsTutorialStepController_.SetPlayerInputHelper(playerInputHelper_.Get());
    playerPowerupsTutorialStepController_.SetTeamsHelper(turnControllerHelper_.Get());
    playerPowerupsTutorialStepController_.SetPowerupsDatabaseHelper(xmlPowerupsDatabaseHelper_.Get());
}

// An override has to call this one, or the controller is not destroyed.
void PlayerPowerupsTutorialStepHelper::OnDestroy() {
    playerPowerupsTutorialStepController_.Destroy();
}

std::optional<Vector3> PlayerPowerupsTutorialStepHelper::GetPointerTarget() {
    Vector3 position = GetTutorialUnit()->GetPosition();
    position[1] += kPointerHeight;
    return position;
}

base::Ref<IGameKitPowerupViewHelper> PlayerPowerupsTutorialStepHelper::GetPowerupGameGUIHelper() {
    // The view is kept once found. A failed search leaves the reference null, so the next call
    // searches again before raising.
    if (!powerupGameGUIHelper_)
        powerupGameGUIHelper_ = GetStage().FindObjectOfType<GameKitPowerupViewHelper>(true);
    if (!powerupGameGUIHelper_)
        throw KestraneException("The Powerup Game GUI Helper was not found in the scene.");
    return powerupGameGUIHelper_.Get();
}

base::Ref<ITutorialHighlightViewHelper> PlayerPowerupsTutorialStepHelper::GetTutorialHighlightGUIHelper() {
    // Found on first use and kept, in the same way as the kit view above.
    if (!tutorialHighlightGUIHelper_)
        tutorialHighlightGUIHelper_ = GetStage().FindObjectOfType<TutorialHighlightViewHelper>(true);
    if (!tutorialHighlightGUIHelper_)
        throw KestraneException("The Tutorial Highlight GUI Helper was not found in the scene.");
    return tutorialHighlightGUIHelper_.Get();
}

// Only locks the two modes; opening either again is left to other code.
void PlayerPowerupsTutorialStepHelper::FreezeBothModes() {
    FreezeInputMode(PlayerInputModeId::Move);
    FreezeInputMode(PlayerInputModeId::Combat);
}

}  // namespace varnholt::kestrane::core::stage_helpers
