/*
 * Follows a chain of two subscriptions: the builder announces the activated tutorial, and that
 * tutorial announces its completion, which fills and shows the view. Each setter moves its own
 * subscription from the old source to the new one, and Destroy uses the same setters to let go of
 * both.
 */
#include "core/tutorials/tutorial_complete_view_controller.h"

#include "core/tutorials/tutorial_controller.h"

namespace varnholt::kestrane::core {

TutorialCompleteViewController::~TutorialCompleteViewController() {
    Destroy();
}

void TutorialCompleteViewController::SetTutorialBuilderHelper(base::Ref<ITutorialBuilderHelper> builder) {
    // The old builder is detached before the member is overwritten, since afterwards there would
    // be no reference left to remove the handler from. Setting the same builder again still leaves
    // one subscription.
    if (tutorialBuilderHelper)
        tutorialBuilderHelper->OnTutorialActivated().Remove(
            this, &TutorialCompleteViewController::HandleTutorialActivated);
    tutorialBuilderHelper = builder;
    if (tutorialBuilderHelper)
        tutorialBuilderHelper->OnTutorialActivated().Add(
            this, &TutorialCompleteViewController::HandleTutorialActivated);
}

void TutorialCompleteViewController::SetTutorial(base::Ref<ITutorialHelper> tutorial) {
    if (tutorialHelper)
        tutorialHelper->OnTutorialComplete().Remove(this,
                                                    &TutorialCompleteViewController::HandleTutorialComplete);
    tutorialHelper = tutorial;
    if (tutorialHelper)
        tutorialHelper->OnTutorialComplete().Add(this,
                                                 &TutorialCompleteViewController::HandleTutorialComplete);
}

// Passing empty references detaches and stores nothing new, so a second call, such as the
// destructor's after an explicit one, does nothing.
void TutorialCompleteViewController::Destroy() {
    SetTutorialBuilderHelper(nullptr);
    SetTutorial(nullptr);
}

void TutorialCompleteViewController::HandleTutorialActivated(base::Ref<ITutorialHelper> tutorial) {
    SetTutorial(tutorial);
}

void TutorialCompleteViewController::HandleTutorialComplete(base::Ref<ITutorialStepHelper>) {
    // The user data is not required here: without it the full experience value is shown.
    if (!tutorialHelper || !tutorialCompleteViewHelper)
        return;
    // The same rule the completion grants by, read before it raises the progress.
    tutorialCompleteViewHelper->UpdateXPText(TutorialExperienceEarned(*tutorialHelper, userDataHelper));
    tutorialCompleteViewHelper->Show();
}

void TutorialCompleteViewController::HandleContinueButtonClick() {
    if (!tutorialCompleteViewHelper)
        return;
    tutorialCompleteViewHelper->Hide();
    tutorialCompleteViewHelper->HandleLoadLevel();
}

}  // namespace varnholt::kestrane::core
