#pragma once
/// Runs the steps of a tutorial in order and finishes it: the step-changed notice with
/// no step, then the experience and the stored progress. A tutorial played again,
/// one whose id is below the stored progress, grants no experience: the complete view
/// shows 0 for it, and the grant matches what the player is shown.

#include <vector>

#include "base/ref.h"
#include "core/experience/i_player_experience_helper.h"
#include "core/tutorials/i_tutorial_helper.h"
#include "core/tutorials/i_tutorial_step_helper.h"
#include "core/user_data/i_user_data_helper.h"

namespace varnholt::kestrane::core {

class TutorialController {
public:
    void SetTutorialHelper(base::Ref<ITutorialHelper> tutorial) { tutorialHelper = tutorial; }
    void SetPlayerExperienceHelper(base::Ref<IPlayerExperienceHelper> experience) {
        playerExperienceHelper = experience;
    }
    void SetUserDataHelper(base::Ref<IUserDataHelper> userData) { userDataHelper = userData; }

    /// Takes the tutorial's steps, goes back before the first and starts the step routine.
    void Start();
    /// Leaves the current step and makes the next one current, or completes the tutorial.
    void AdvanceTutorialStep();
    /// The next advance makes the step at stepIndex current.
    void GoToStep(int stepIndex);
    void CompleteTutorial();
    void DisableCurrentStep();
    void ActivateStep();
    void ResetCurrentStepIndex() { currentStepIndex = -1; }

    base::Ref<ITutorialStepHelper> GetCurrentStep() const { return currentStep; }
    int GetCurrentStepIndex() const { return currentStepIndex; }
    /// True without a current step: before the first and after the last.
    bool IsComplete() const { return !currentStep; }

    base::Ref<ITutorialHelper> tutorialHelper;
    base::Ref<IPlayerExperienceHelper> playerExperienceHelper;
    base::Ref<IUserDataHelper> userDataHelper;
    std::vector<base::Ref<ITutorialStepHelper>> allTutorialSteps;
    int currentStepIndex = -1;
    base::Ref<ITutorialStepHelper> currentStep;
};

/// The experience a tutorial's completion is worth to this profile: none when the
/// tutorial had been completed before. Read before the completion raises the progress.
std::int64_t TutorialExperienceEarned(ITutorialHelper& tutorial, base::Ref<IUserDataHelper> userData);

}  // namespace varnholt::kestrane::core
