/*
 * Switches four main menu buttons together according to the stored tutorial progress.
 */
#include "core/menus/main_menu_gui_controller.h"

#include "core/menus/i_main_menu_gui_helper.h"
#include "core/user_data/i_user_data_helper.h"

namespace varnholt::kestrane::core {

bool MainMenuGUIController::PlayerHasCompletedTutorial1() {
    // At 0 the first tutorial is still the current one; 1 or more counts as finished.
    return userDataHelper_->GetCurrentTutorial() > 0;
}

void MainMenuGUIController::Init() {
    IMainMenuGUIHelper& menu = *mainMenuGUIHelper_;
    // Both branches set the same four buttons, so running Init again after progress changes leaves
    // no stale state.
    if (PlayerHasCompletedTutorial1()) {
        menu.ActivateScenariosButton();
        menu.ActivateMultiplayerButton();
        menu.ActivateMatchButton();
        menu.ActivateCampaignButton();
    } else {
        menu.DeactivateMultiplayerButton();
        menu.DeactivateScenariosButton();
        menu.DeactivateMatchButton();
        menu.DeactivateCampaignButton();
    }
}

}  // namespace varnholt::kestrane::core
