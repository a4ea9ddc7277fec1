#pragma once
/// The main menu's one rule: until the player has finished the first tutorial only
/// Tutorials can be pressed; campaign, match, multiplayer and scenarios open after it.
/// The Tutorials button is never touched. Holds its peers without owning them.

#include "base/ref.h"

namespace varnholt::kestrane::core {

class IMainMenuGUIHelper;
class IUserDataHelper;

class MainMenuGUIController {
public:
    void SetMainMenuGUIHelper(base::Ref<IMainMenuGUIHelper> helper) { mainMenuGUIHelper_ = helper; }
    void SetUserDataHelper(base::Ref<IUserDataHelper> helper) { userDataHelper_ = helper; }

    /// Opens or locks the four game-type buttons by the profile's tutorial progress.
    void Init();
    /// The first tutorial is done once the profile's current tutorial is past it.
    bool PlayerHasCompletedTutorial1();

private:
    base::Ref<IMainMenuGUIHelper> mainMenuGUIHelper_;
    base::Ref<IUserDataHelper> userDataHelper_;
};

}  // namespace varnholt::kestrane::core
