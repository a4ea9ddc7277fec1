#pragma once
/// The tutorial object of a tutorial arena: its id in the profile's tutorial progress,
/// its steps in the order of play, and the routine that runs them one a frame until the
/// last is done; then it quits the game and raises OnTutorialComplete. The rules are
/// `TutorialController`'s. The first tutorial also logs the onboarding funnel on the
/// profile's first run; both tutorials prepare the game when it starts.

#include <cstdint>
#include <vector>

#include "base/ref.h"
#include "core/tutorials/i_tutorial_helper.h"
#include "core/tutorials/i_tutorial_kinds.h"
#include "core/tutorials/tutorial_controller.h"
#include "core/tutorials/tutorial_setup_controllers.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class FunnelAnalytics;
class GameControllerHelper;
class PlayerExperienceHelper;
class TurnControllerHelper;
class TutorialStepHelper;
class UserDataHelper;

class TutorialHelper : public ::stage::Component, public ITutorialHelper {
public:
    static void Describe(::stage::Schema<TutorialHelper>& schema);

    /// Raises "No tutorial steps have been assigned." without steps.
    void Awake() override;
    void OnEnable() override;

    /// Raises "The Tutorial Id has not been set." while it is still -1.
    int GetTutorialId() override;
    std::vector<base::Ref<ITutorialStepHelper>> GetStepsAll() override;
    base::Ref<ITutorialStepHelper> GetCurrentStep() override { return tutorialController_.GetCurrentStep(); }
    void StartTutorial() override;
    void DoTutorial() override;
    void HandleTutorialStepChanged(base::Ref<ITutorialStepHelper> currentStep) override;
    TutorialStepChangedHandler& OnTutorialStepChanged() override { return onTutorialStepChanged_; }
    TutorialStepChangedHandler& OnTutorialComplete() override { return onTutorialComplete_; }
    std::int64_t GetCompletionExperiecePointsValue() override { return 0; }

    void GoToStep(int stepIndex) { tutorialController_.GoToStep(stepIndex); }
    TutorialController& GetTutorialController() { return tutorialController_; }
    /// -1 without a current step.
    int CurrentStepId();
    bool IsComplete() const { return tutorialController_.IsComplete(); }

protected:
    template <class T>
    static void DescribeTutorial(::stage::Schema<T>& schema) {
        schema.Field("tutorialId", &TutorialHelper::tutorialId_)
            .Field("allTutorialSteps", &TutorialHelper::allTutorialSteps_);
    }
    virtual void HandleTutorialStarted() {}
    /// Quits the game, then raises OnTutorialComplete.
    virtual void HandleTutorialComplete();
    /// The game and turn controllers of the game manager; raises without either.
    void RequireGameControllers();
    bool IsFirstRun();

    base::Ref<FunnelAnalytics> funnelAnalytics_;
    base::Ref<GameControllerHelper> gameControllerHelper_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;

private:
    ::stage::Routine DoTutorialSteps();

    TutorialController tutorialController_;
    int tutorialId_ = -1;
    std::vector<base::Ref<TutorialStepHelper>> allTutorialSteps_;
    base::Ref<UserDataHelper> userDataHelper_;
    base::Ref<PlayerExperienceHelper> playerExperienceHelper_;
    TutorialStepChangedHandler onTutorialStepChanged_;
    TutorialStepChangedHandler onTutorialComplete_;
};

/// The first tutorial: select, move, attack. Worth 50 experience points.
class PlayerInputTutorialHelper : public TutorialHelper, public IPlayerInputTutorialHelper {
public:
    static void Describe(::stage::Schema<PlayerInputTutorialHelper>& schema);
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    std::int64_t GetCompletionExperiecePointsValue() override { return 50; }
    /// Raises "The Powerup Game GUI Helper was not found in the scene." without one.
    base::Ref<IGameKitPowerupViewHelper> GetGamePowerupGUIHelper() override;

protected:
    void HandleTutorialStarted() override;
    void HandleTutorialComplete() override;

private:
    PlayerInputTutorialController playerInputTutorialController_;
};

/// The powerups tutorial: the three kit powerups. Worth 100 experience points.
class PlayerPowerupsTutorialHelper : public TutorialHelper {
public:
    static void Describe(::stage::Schema<PlayerPowerupsTutorialHelper>& schema);
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    std::int64_t GetCompletionExperiecePointsValue() override { return 100; }

private:
    PlayerPowerupsTutorialController playerPowerupsTutorialController_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
