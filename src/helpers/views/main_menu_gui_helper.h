#pragma once
/// The main menu, the scene "main_menu_vr": its buttons choose the game type, write it
/// into the kept game configuration and replace the menu by the next screen, the map
/// selection ("map_selection_vr") for campaign, match, multiplayer and scenario games
/// and the set-up screen ("mission_options_vr") for the tutorial. The first-tutorial
/// rule lives in `MainMenuGUIController`; multiplayer needs the platform sign-in, and
/// without it the menu canvas gives way to the sign-in-required panel.
///
/// A screen that cannot be loaded leaves the menu as it is (the load logs why), so
/// the player is never left without a screen.
///
/// `MainMenuGUIHelper` owns the rule's peers and the scene loads; `DefaultMainMenuGUIHelper`
/// owns the buttons. Scene fields: "multiplayerAuthViewHelper", "mainMenuCanvas",
/// "exitAppViewHelper"; the default adds "tutorialsButton", "campaignButton",
/// "matchButton", "multiplayerButton", "scenariosButton", "scenarioEditorButton",
/// "socialButton", "quitButton", "settingsButton", and "lockedHint", a text that shows
/// while the campaign is locked. Made without a game configuration
/// in the loaded scenes it throws.

#include <string_view>

#include "base/ref.h"
#include "core/game_config/game_type_id.h"
#include "core/menus/i_main_menu_gui_helper.h"
#include "core/menus/main_menu_gui_controller.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage {
class Object;
namespace ui {
class Button;
}  // namespace ui
}  // namespace stage

namespace varnholt::kestrane::core::stage_helpers {

class AuthenticationHelper;
class ExitAppViewHelper;
class GameConfigHelper;
class MultiplayerAuthViewHelper;
class UserDataHelper;

class MainMenuGUIHelper : public ::stage::Component, public IMainMenuGUIHelper {
public:
    static constexpr std::string_view MainMenuScene = "main_menu_vr";
    static constexpr std::string_view MapSelectScene = "map_selection_vr";
    static constexpr std::string_view MissionOptionsScene = "mission_options_vr";
    static constexpr std::string_view GameManagersScene = "game_managers";
    static constexpr std::string_view SocialScene = "social";

    /// Finds the game configuration (else throws), the sign-in and the profile.
    void Awake() override;
    /// Hands itself and the profile to the controller.
    void OnEnable() override;
    /// Resets the next game's configuration, applies the first-tutorial rule and ends a
    /// multiplayer connection that is still open.
    void Start() override;

    void LoadTutorialScene();
    void LoadCampaignSelectScene();
    void LoadMatchPlayScene();
    /// Straight on when signed in; otherwise the sign-in-required panel over a hidden menu.
    void LoadMultiplayerScene();
    void DoLoadMultiplayerScene();
    void LoadScenarioScene();
    void LoadScenarioEditorScene();
    void LoadSocialScene();
    void HandleExitButtonClick();
    void Show();
    void Hide();

    MainMenuGUIController& GetController() { return mainMenuGUIController_; }

protected:
    template <class T>
    static void DescribeMenu(::stage::Schema<T>& schema) {
        schema.Field("multiplayerAuthViewHelper", &MainMenuGUIHelper::multiplayerAuthViewHelper_)
            .Field("mainMenuCanvas", &MainMenuGUIHelper::mainMenuCanvas_)
            .Field("exitAppViewHelper", &MainMenuGUIHelper::exitAppViewHelper_)
            .Method("LoadTutorialScene", &MainMenuGUIHelper::LoadTutorialScene)
            .Method("LoadCampaignSelectScene", &MainMenuGUIHelper::LoadCampaignSelectScene)
            .Method("LoadMatchPlayScene", &MainMenuGUIHelper::LoadMatchPlayScene)
            .Method("LoadMultiplayerScene", &MainMenuGUIHelper::LoadMultiplayerScene)
            .Method("LoadScenarioScene", &MainMenuGUIHelper::LoadScenarioScene)
            .Method("LoadScenarioEditorScene", &MainMenuGUIHelper::LoadScenarioEditorScene)
            .Method("LoadSocialScene", &MainMenuGUIHelper::LoadSocialScene)
            .Method("HandleExitButtonClick", &MainMenuGUIHelper::HandleExitButtonClick)
            .Method("Show", &MainMenuGUIHelper::Show)
            .Method("Hide", &MainMenuGUIHelper::Hide);
    }

private:
    /// Writes the game type, sets the networking service's offline mode when asked and
    /// leaves for the map selection.
    void ChooseMapSelect(GameTypeId gameType, bool setOffline, bool offline);
    ::stage::Routine LoadMapSelect();
    ::stage::Routine DoLoadTutorial();
    bool HasGameManagers();

    MainMenuGUIController mainMenuGUIController_;
    base::Ref<MultiplayerAuthViewHelper> multiplayerAuthViewHelper_;
    base::Ref<::stage::Object> mainMenuCanvas_;
    base::Ref<UserDataHelper> userDataHelper_;
    base::Ref<GameConfigHelper> gameConfigHelper_;
    base::Ref<AuthenticationHelper> authenticationHelper_;
    base::Ref<ExitAppViewHelper> exitAppViewHelper_;
    // Set while the menu is on its way to the next screen: a second choice waits.
    bool leaving_ = false;
};

class DefaultMainMenuGUIHelper : public MainMenuGUIHelper {
public:
    static void Describe(::stage::Schema<DefaultMainMenuGUIHelper>& schema);

    /// The base's search, then hides the quit and scenario-editor buttons and binds
    /// the five game-type buttons and the quit button.
    void Awake() override;
    void OnDestroy() override;

    void ActivateMatchButton() override;
    void DeactivateMatchButton() override;
    void ActivateCampaignButton() override;
    void DeactivateCampaignButton() override;
    void ActivateMultiplayerButton() override;
    void DeactivateMultiplayerButton() override;
    void ActivateScenariosButton() override;
    void DeactivateScenariosButton() override;

private:
    base::Ref<::stage::ui::Button> tutorialsButton_;
    base::Ref<::stage::ui::Button> campaignButton_;
    base::Ref<::stage::ui::Button> matchButton_;
    base::Ref<::stage::ui::Button> multiplayerButton_;
    base::Ref<::stage::ui::Button> scenariosButton_;
    base::Ref<::stage::ui::Button> scenarioEditorButton_;
    base::Ref<::stage::ui::Button> socialButton_;
    base::Ref<::stage::ui::Button> quitButton_;
    base::Ref<::stage::ui::Button> settingsButton_;
    // Says why the locked game types cannot be pressed; shown while they are locked.
    base::Ref<::stage::Object> lockedHint_;
    base::HandlerId tutorialsClick_{}, campaignClick_{}, matchClick_{}, multiplayerClick_{},
        scenariosClick_{}, quitClick_{};
};

/// The panel that asks the player to sign in before multiplayer: hidden when it starts,
/// its close button hides it and shows the menu canvas again. Scene fields:
/// "closeButton", "mainMenuCanvas". Bindable: Show, Hide, HandleCloseButtonClick.
class MultiplayerAuthViewHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<MultiplayerAuthViewHelper>& schema);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void HandleCloseButtonClick();

private:
    base::Ref<::stage::ui::Button> closeButton_;
    base::Ref<::stage::Object> mainMenuCanvas_;
    base::HandlerId closeClick_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers
