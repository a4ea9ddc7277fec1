/*
 * Steps through a tutorial by index and settles the reward at the end. Start loads the steps, and
 * each AdvanceTutorialStep retires the current one and either activates the next or completes the
 * tutorial.
 */
#include "core/tutorials/tutorial_controller.h"

namespace varnholt::kestrane::core {

std::int64_t TutorialExperienceEarned(ITutorialHelper& tutorial, base::Ref<IUserDataHelper> userData) {
    // With stored progress 2, tutorials 0 and 1 earn nothing and tutorial 2 earns its full value.
    if (userData && tutorial.GetTutorialId() < userData->GetCurrentTutorial())
        return 0;
    return tutorial.GetCompletionExperiecePointsValue();
}

void TutorialController::Start() {
    allTutorialSteps = tutorialHelper->GetStepsAll();
    // One before the first step, because advancing increments the index before using it.
    currentStepIndex = -1;
    tutorialHelper->DoTutorial();
}

void TutorialController::AdvanceTutorialStep() {
    DisableCurrentStep();
    ++currentStepIndex;
    if (currentStepIndex >= 0 && currentStepIndex < static_cast<int>(allTutorialSteps.size()))
        ActivateStep();
    else
        CompleteTutorial();
}

void TutorialController::GoToStep(int stepIndex) {
    // Only positions the index; the current step stays active until the next advance. GoToStep(3)
    // stores 2, and the advance then activates index 3.
    currentStepIndex = stepIndex - 1;
}

void TutorialController::DisableCurrentStep() {
    if (!currentStep)
        return;
    currentStep->Disable();
    // Clears the complete flag, so a step returned to later does not count as done already.
    currentStep->Reset();
}

void TutorialController::ActivateStep() {
    currentStep = allTutorialSteps.at(currentStepIndex);
    currentStep->Enable();
    currentStep->Init();
    // Announced last, so listeners meet a step that is already enabled and set up.
    tutorialHelper->HandleTutorialStepChanged(currentStep);
}

void TutorialController::CompleteTutorial() {
    currentStep = nullptr;
    tutorialHelper->HandleTutorialStepChanged(nullptr);
    // The stored progress is still the one the complete view has just read, so the
    // grant is the figure the player was shown.
    const std::int64_t experience = TutorialExperienceEarned(*tutorialHelper, userDataHelper);
    if (playerExperienceHelper && experience > 0)
        playerExperienceHelper->AddExperiencePoints(experience);
    if (userDataHelper) {
        // Progress is raised only after the grant; done earlier, the id would fall below the
        // stored progress and the experience would come out as 0.
        userDataHelper->CompleteTutorial(tutorialHelper->GetTutorialId());
        userDataHelper->SaveUserData();
    }
}

}  // namespace varnholt::kestrane::core
