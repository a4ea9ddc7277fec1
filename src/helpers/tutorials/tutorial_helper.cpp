/*
 * Runs a tutorial arena's list of steps. Awake looks up the scene's helpers, OnEnable hands them
 * to the controllers, and DoTutorial starts a routine that advances the tutorial controller and
 * awaits the step it names, until it names none. A null step passed to HandleTutorialStepChanged
 * marks the end and leads to completion, which the first tutorial extends with a funnel event. The
 * two derived tutorials also need the game and turn controllers, so their Awake fetches these
 * before their OnEnable reads them.
 */
#include "helpers/tutorials/tutorial_helper.h"

#include "helpers/analytics/funnel_analytics.h"
#include "helpers/experience/player_experience_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/tutorials/tutorial_step_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "helpers/views/game_kit_powerup_view_helper.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
// The components register as a side effect of initialising this constant; the chain stops at the
// first registration that returns false.
const bool registered =
    ::stage::RegisterComponent<TutorialHelper>("TutorialHelper") &&
    ::stage::RegisterComponent<PlayerInputTutorialHelper>("PlayerInputTutorialHelper") &&
    ::stage::RegisterComponent<PlayerPowerupsTutorialHelper>("PlayerPowerupsTutorialHelper");
}

void TutorialHelper::Describe(::stage::Schema<TutorialHelper>& schema) {
    DescribeTutorial(schema);
}

void TutorialHelper::Awake() {
    bool anyStep = false;
    // Null entries do not count as steps: a list of two nulls raises just as an empty one does,
    // while one set entry among nulls passes.
    for (const base::Ref<TutorialStepHelper>& step : allTutorialSteps_)
        anyStep = anyStep || static_cast<bool>(step);
    if (!anyStep)
        throw KestraneException("No tutorial steps have been assigned.");
    ::stage::Stage& stage = GetStage();
    // Absence of any of these three raises nothing here; IsFirstRun and the funnel calls test for
    // null themselves.
    userDataHelper_ = stage.FindObjectOfType<UserDataHelper>(true);
    funnelAnalytics_ = stage.FindObjectOfType<FunnelAnalytics>(true);
    playerExperienceHelper_ = stage.FindObjectOfType<PlayerExperienceHelper>(true);
}

void TutorialHelper::OnEnable() {
    tutorialController_.SetTutorialHelper(this);
    tutorialController_.SetPlayerExperienceHelper(playerExperienceHelper_.Get());
    tutorialController_.SetUserDataHelper(userDataHelper_.Get());
}

void TutorialHelper::RequireGameControllers() {
    GameManagerHelper* manager = GameManagerHelper::Instance(GetStage());
    gameControllerHelper_ = manager ? manager->GetGameControllerHelper() : nullptr;
    if (!gameControllerHelper_)
        throw KestraneException("The Game Controller Helper was not found in the scene.");
    // The check above has already raised for a null manager, so it can be used directly from here
    // on.
    turnControllerHelper_ = manager->GetTurnControllerHelper();
    if (!turnControllerHelper_)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
}

int TutorialHelper::GetTutorialId() {
    if (tutorialId_ == -1)
        throw KestraneException("The Tutorial Id has not been set.");
    return tutorialId_;
}

// Null entries are skipped, which closes the gaps: with the second of three entries null, the
// third comes back at index 1.
std::vector<base::Ref<ITutorialStepHelper>> TutorialHelper::GetStepsAll() {
    std::vector<base::Ref<ITutorialStepHelper>> steps;
    for (const base::Ref<TutorialStepHelper>& step : allTutorialSteps_)
        if (step)
            steps.emplace_back(step.Get());
    return steps;
}

int TutorialHelper::CurrentStepId() {
    base::Ref<ITutorialStepHelper> step = GetCurrentStep();
    return step ? step->GetId() : -1;
}

void TutorialHelper::StartTutorial() {
    tutorialController_.Start();
    HandleTutorialStarted();
}

void TutorialHelper::DoTutorial() {
    StartRoutine(DoTutorialSteps());
}

::stage::Routine TutorialHelper::DoTutorialSteps() {
    for (;;) {
        // Advancing comes before the read, so a step that redirected the controller with GoToStep
        // and then completed is followed by the step the controller picks now.
        tutorialController_.AdvanceTutorialStep();
        base::Ref<ITutorialStepHelper> step = tutorialController_.GetCurrentStep();
        if (!step)
            co_return;
        // DoTutorialStep belongs to TutorialStepHelper, not to what the controller returns; a step
        // of another type is passed over after the frame wait.
        auto* component = dynamic_cast<TutorialStepHelper*>(step.Get());
        if (component)
            co_await component->DoTutorialStep();
        // Keeps two steps out of the same frame, even when a step is already complete and its
        // routine returns without waiting.
        co_await ::stage::EndOfFrame{};
    }
}

void TutorialHelper::HandleTutorialStepChanged(base::Ref<ITutorialStepHelper> currentStep) {
    // Listeners hear of the null step first, and of the completion after it.
    onTutorialStepChanged_.Raise(currentStep);
    if (!currentStep)
        HandleTutorialComplete();
}

void TutorialHelper::HandleTutorialComplete() {
    // Without a manager or a game there is nothing to quit, and the completion event is still
    // raised.
    if (GameManagerHelper* manager = GameManagerHelper::Instance(GetStage()))
        if (GameControllerHelper* game = manager->GetGameControllerHelper())
            game->QuitGame();
    onTutorialComplete_.Raise(nullptr);
}

bool TutorialHelper::IsFirstRun() {
    // Without user data the answer is false, so no onboarding event is logged.
    return userDataHelper_ && userDataHelper_->IsFirstRun();
}

void PlayerInputTutorialHelper::Describe(::stage::Schema<PlayerInputTutorialHelper>& schema) {
    DescribeTutorial(schema);
}

void PlayerInputTutorialHelper::Awake() {
    TutorialHelper::Awake();
    // Has to happen in Awake, because OnEnable passes both controllers on.
    RequireGameControllers();
}

void PlayerInputTutorialHelper::OnEnable() {
    TutorialHelper::OnEnable();
    playerInputTutorialController_.SetPlayerInputTutorialHelper(this);
    playerInputTutorialController_.SetTutorialHelper(this);
    playerInputTutorialController_.SetTeamsHelper(turnControllerHelper_.Get());
    playerInputTutorialController_.SetGameControllerHelper(gameControllerHelper_.Get());
}

void PlayerInputTutorialHelper::OnDestroy() {
    playerInputTutorialController_.Destroy();
}

base::Ref<IGameKitPowerupViewHelper> PlayerInputTutorialHelper::GetGamePowerupGUIHelper() {
    // Searched for on each call and not kept, unlike the view in PlayerPowerupsTutorialStepHelper.
    GameKitPowerupViewHelper* kit = GetStage().FindObjectOfType<GameKitPowerupViewHelper>(true);
    if (!kit)
        throw KestraneException("The Powerup Game GUI Helper was not found in the scene.");
    return kit;
}

void PlayerInputTutorialHelper::HandleTutorialStarted() {
    if (funnelAnalytics_ && IsFirstRun())
        funnelAnalytics_->FunnelEvent(FunnelAnalytics::kOnboarding, "start_tutorial_0", {}, false);
}

void PlayerInputTutorialHelper::HandleTutorialComplete() {
    TutorialHelper::HandleTutorialComplete();
    // Tested after the base has quit the game and raised its event, so it reads the profile as
    // those left it.
    if (funnelAnalytics_ && IsFirstRun())
        funnelAnalytics_->FunnelEvent(FunnelAnalytics::kOnboarding, "complete_tutorial_0", {}, false);
}

void PlayerPowerupsTutorialHelper::Describe(::stage::Schema<PlayerPowerupsTutorialHelper>& schema) {
    DescribeTutorial(schema);
}

void PlayerPowerupsTutorialHelper::Awake() {
    TutorialHelper::Awake();
    RequireGameControllers();
}

void PlayerPowerupsTutorialHelper::OnEnable() {
    TutorialHelper::OnEnable();
    playerPowerupsTutorialController_.SetTutorialHelper(this);
    playerPowerupsTutorialController_.SetTeamsHelper(turnControllerHelper_.Get());
    playerPowerupsTutorialController_.SetGameControllerHelper(gameControllerHelper_.Get());
}

void PlayerPowerupsTutorialHelper::OnDestroy() {
    playerPowerupsTutorialController_.Destroy();
}

}  // namespace varnholt::kestrane::core::stage_helpers
