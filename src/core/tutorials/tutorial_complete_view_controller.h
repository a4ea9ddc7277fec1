#pragma once
/// The view at the end of a tutorial: the experience the completion is worth to this
/// profile ("00" for a tutorial completed before), an interstitial advert, and the way
/// back to the main menu.

#include "base/ref.h"
#include "core/game_builders/i_tutorial_builder_helper.h"
#include "core/tutorials/i_tutorial_helper.h"
#include "core/tutorials/i_tutorial_step_helper.h"
#include "core/tutorials/i_tutorial_views.h"
#include "core/user_data/i_user_data_helper.h"

namespace varnholt::kestrane::core {

class TutorialCompleteViewController {
public:
    TutorialCompleteViewController() = default;
    TutorialCompleteViewController(const TutorialCompleteViewController&) = delete;
    TutorialCompleteViewController& operator=(const TutorialCompleteViewController&) = delete;
    ~TutorialCompleteViewController();

    void SetTutorialCompleteViewHelper(base::Ref<ITutorialCompleteViewHelper> view) {
        tutorialCompleteViewHelper = view;
    }
    void SetUserDataHelper(base::Ref<IUserDataHelper> userData) { userDataHelper = userData; }
    /// Stores the builder and waits for its tutorial.
    void SetTutorialBuilderHelper(base::Ref<ITutorialBuilderHelper> builder);
    void HandleContinueButtonClick();
    void Destroy();

    base::Ref<ITutorialCompleteViewHelper> tutorialCompleteViewHelper;
    base::Ref<ITutorialBuilderHelper> tutorialBuilderHelper;
    base::Ref<ITutorialHelper> tutorialHelper;
    base::Ref<IUserDataHelper> userDataHelper;

private:
    void HandleTutorialActivated(base::Ref<ITutorialHelper> tutorial);
    void HandleTutorialComplete(base::Ref<ITutorialStepHelper> step);
    void SetTutorial(base::Ref<ITutorialHelper> tutorial);
};

}  // namespace varnholt::kestrane::core
