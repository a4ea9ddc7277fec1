/*
 * Carries a main menu button press through to the next screen. Click handlers bound in Awake
 * choose a game type, write it through gameConfigHelper_ and start a routine that loads the next
 * scene beside the menu before unloading the menu. The shared leaving_ flag is set just before
 * either routine starts and cleared when the next screen fails to load, so one such routine runs
 * at a time. A multiplayer choice without sign-in instead swaps the menu canvas for the
 * MultiplayerAuthViewHelper panel, whose close button swaps them back.
 */
#include "helpers/views/main_menu_gui_helper.h"

#include "core/multiplayer/i_multiplayer_connect_helper.h"
#include "helpers/audio/game_audio_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/platform/gpgs_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "helpers/views/exit_app_view_helper.h"
#include "services/rooms/network.h"
#include "stage/ui/button.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
// The && chain means the second type is registered only if the first registration returned true.
// The base MainMenuGUIHelper is not registered here; its fields reach a scene through
// DescribeMenu.
const bool registered = ::stage::RegisterComponent<DefaultMainMenuGUIHelper>("DefaultMainMenuGUIHelper") &&
                        ::stage::RegisterComponent<MultiplayerAuthViewHelper>("MultiplayerAuthViewHelper");

/// False when the load failed; the scenes have logged why.
bool Succeeded(const ::stage::SceneOperation& operation) {
    // Callers await the operation first; an empty error text then stands for success.
    return operation.Error().empty();
}
}  // namespace

// Only the game configuration is mandatory. The sign-in and the profile may stay empty: an empty
// sign-in counts as not signed in, and an empty profile is handed to the controller as an empty
// reference.
void MainMenuGUIHelper::Awake() {
    gameConfigHelper_ = GetStage().FindObjectOfType<GameConfigHelper>(true);
    if (!gameConfigHelper_)
        throw KestraneException("The Game Config Helper was not found in the scene.");
    authenticationHelper_ = GetStage().FindObjectOfType<GPGSHelper>(true);
    userDataHelper_ = GetStage().FindObjectOfType<UserDataHelper>(true);
}

// Relies on Awake having filled userDataHelper_, and hands both references over again each time
// the component is enabled.
void MainMenuGUIHelper::OnEnable() {
    mainMenuGUIController_.SetMainMenuGUIHelper(base::Ref<IMainMenuGUIHelper>(this));
    mainMenuGUIController_.SetUserDataHelper(base::Ref<IUserDataHelper>(userDataHelper_.Get()));
}

void MainMenuGUIHelper::Start() {
    // No null check is needed, since Awake throws when the configuration is missing. This runs
    // before the controller's Init, so the controller starts from a configuration that has already
    // been reset.
    gameConfigHelper_->Init();
    mainMenuGUIController_.Init();
    if (auto* connection = GetStage().FindObjectOfType<IMultiplayerConnectHelper>(true))
        connection->Disconnect();
}

void MainMenuGUIHelper::LoadTutorialScene() {
    GameAudioHelper::PlayButtonTap(GetStage());
    // The tap sounds even when the choice is dropped. A second choice is ignored here, not queued
    // for later.
    if (leaving_)
        return;
    gameConfigHelper_->SetGameType(GameTypeId::Tutorial);
    leaving_ = true;
    StartRoutine(DoLoadTutorial());
}

void MainMenuGUIHelper::LoadCampaignSelectScene() {
    // With setOffline false the last argument is ignored, so a campaign keeps whatever offline
    // mode the network service already has.
    ChooseMapSelect(GameTypeId::Campaign, false, false);
}

void MainMenuGUIHelper::LoadMatchPlayScene() {
    ChooseMapSelect(GameTypeId::Match, true, true);
}

void MainMenuGUIHelper::LoadMultiplayerScene() {
    GameAudioHelper::PlayButtonTap(GetStage());
    // A missing sign-in helper takes the same path as a player who is not signed in.
    if (authenticationHelper_ && authenticationHelper_->GetAuthenticated()) {
        // The tap has played: the choice itself goes on without a second one.
        DoLoadMultiplayerScene();
        return;
    }
    Hide();
    if (multiplayerAuthViewHelper_)
        multiplayerAuthViewHelper_->Show();
}

// Repeats the steps of ChooseMapSelect without the tap sound. It is public and can be entered
// directly, so it checks leaving_ for itself.
void MainMenuGUIHelper::DoLoadMultiplayerScene() {
    if (leaving_)
        return;
    gameConfigHelper_->SetGameType(GameTypeId::Multiplayer);
    GetStage().Get<services::Network>().SetOfflineMode(false);
    leaving_ = true;
    StartRoutine(LoadMapSelect());
}

void MainMenuGUIHelper::LoadScenarioScene() {
    ChooseMapSelect(GameTypeId::Scenario, true, true);
}

void MainMenuGUIHelper::LoadScenarioEditorScene() {
    ChooseMapSelect(GameTypeId::ScenarioEditor, true, true);
}

// Shared path for the game types that lead to the map selection. A match passes (Match, true,
// true) and so switches the network service to offline; the type and the mode are both written
// before the routine starts, so the next scene loads with them in place.
void MainMenuGUIHelper::ChooseMapSelect(GameTypeId gameType, bool setOffline, bool offline) {
    GameAudioHelper::PlayButtonTap(GetStage());
    if (leaving_)
        return;
    gameConfigHelper_->SetGameType(gameType);
    if (setOffline)
        GetStage().Get<services::Network>().SetOfflineMode(offline);
    leaving_ = true;
    StartRoutine(LoadMapSelect());
}

// Writes no game type and starts no routine, so leaving_ is not involved.
void MainMenuGUIHelper::LoadSocialScene() {
    GetScenes().Load(SocialScene, ::stage::LoadMode::Single);
}

void MainMenuGUIHelper::HandleExitButtonClick() {
    if (exitAppViewHelper_)
        exitAppViewHelper_->Show();
}

void MainMenuGUIHelper::Show() {
    if (mainMenuCanvas_)
        mainMenuCanvas_->SetActive(true);
}

void MainMenuGUIHelper::Hide() {
    if (mainMenuCanvas_)
        mainMenuCanvas_->SetActive(false);
}

// Asked afresh on each departure rather than cached, because the managers live in a scene of their
// own and can already be loaded when the menu opens.
bool MainMenuGUIHelper::HasGameManagers() {
    return GameManagerHelper::Instance(GetStage()) != nullptr;
}

::stage::Routine MainMenuGUIHelper::LoadMapSelect() {
    // Loaded additively so that the menu scene, and this routine with it, survives the wait. The
    // local handle is kept so that the error can be read after the await.
    auto mapSelect = GetScenes().Load(MapSelectScene, ::stage::LoadMode::Additive);
    co_await *mapSelect;
    if (!Succeeded(*mapSelect)) {
        // Makes the buttons work again after a failed load. The game type already written stays,
        // but the next game choice overwrites it.
        leaving_ = false;
        co_return;
    }
    // Loads the managers only when no instance exists, which avoids a second set beside the first.
    if (!HasGameManagers()) {
        auto managers = GetScenes().Load(GameManagersScene, ::stage::LoadMode::Additive);
        co_await *managers;
    }
    // Unloading the menu ends this routine with it.
    GetScenes().Unload(MainMenuScene);
}

::stage::Routine MainMenuGUIHelper::DoLoadTutorial() {
    // The managers come before the options screen here, the reverse of LoadMapSelect. If the
    // options screen then fails, the managers stay loaded and the next try finds them and skips
    // this step.
    if (!HasGameManagers()) {
        auto managers = GetScenes().Load(GameManagersScene, ::stage::LoadMode::Additive);
        co_await *managers;
    }
    auto options = GetScenes().Load(MissionOptionsScene, ::stage::LoadMode::Additive);
    co_await *options;
    if (!Succeeded(*options)) {
        leaving_ = false;
        co_return;
    }
    GetScenes().Unload(MainMenuScene);
}

// The strings are the names scene data uses for these fields: a member can be renamed freely, but
// changing a string breaks the link to existing scenes.
void DefaultMainMenuGUIHelper::Describe(::stage::Schema<DefaultMainMenuGUIHelper>& schema) {
    DescribeMenu(schema);
    schema.Field("tutorialsButton", &DefaultMainMenuGUIHelper::tutorialsButton_)
        .Field("campaignButton", &DefaultMainMenuGUIHelper::campaignButton_)
        .Field("matchButton", &DefaultMainMenuGUIHelper::matchButton_)
        .Field("multiplayerButton", &DefaultMainMenuGUIHelper::multiplayerButton_)
        .Field("scenariosButton", &DefaultMainMenuGUIHelper::scenariosButton_)
        .Field("scenarioEditorButton", &DefaultMainMenuGUIHelper::scenarioEditorButton_)
        .Field("socialButton", &DefaultMainMenuGUIHelper::socialButton_)
        .Field("quitButton", &DefaultMainMenuGUIHelper::quitButton_)
        .Field("settingsButton", &DefaultMainMenuGUIHelper::settingsButton_)
        .Field("lockedHint", &DefaultMainMenuGUIHelper::lockedHint_);
}

namespace {
// Wraps an action without arguments in the signature Clicked expects. A missing button gives a
// default id, which is harmless later because Unbind checks the same button first. Keep the
// returned id, as it is the only way to remove the handler.
base::HandlerId Bind(base::Ref<::stage::ui::Button>& button, std::function<void()> action) {
    if (!button)
        return {};
    return button->Clicked.Add([action = std::move(action)](::stage::ui::Button&) { action(); });
}

// Needed because the bound lambdas capture a raw this: a button that outlived its helper would
// otherwise call into a destroyed object.
void Unbind(base::Ref<::stage::ui::Button>& button, base::HandlerId id) {
    if (button)
        button->Clicked.Remove(id);
}

void SetInteractable(base::Ref<::stage::ui::Button>& button, bool interactable) {
    if (button)
        button->SetInteractable(interactable);
}
}  // namespace

void DefaultMainMenuGUIHelper::Awake() {
    // Runs first because it can throw; in that case no button has been hidden or bound yet.
    MainMenuGUIHelper::Awake();
    if (quitButton_)
        quitButton_->Owner().SetActive(false);
    if (scenarioEditorButton_)
        scenarioEditorButton_->Owner().SetActive(false);
    // The quit button is bound although it has just been hidden, so it works as soon as something
    // activates it. The scenario editor, social and settings buttons get no handler here.
    tutorialsClick_ = Bind(tutorialsButton_, [this] { LoadTutorialScene(); });
    campaignClick_ = Bind(campaignButton_, [this] { LoadCampaignSelectScene(); });
    matchClick_ = Bind(matchButton_, [this] { LoadMatchPlayScene(); });
    multiplayerClick_ = Bind(multiplayerButton_, [this] { LoadMultiplayerScene(); });
    scenariosClick_ = Bind(scenariosButton_, [this] { LoadScenarioScene(); });
    quitClick_ = Bind(quitButton_, [this] { HandleExitButtonClick(); });
}

void DefaultMainMenuGUIHelper::OnDestroy() {
    Unbind(tutorialsButton_, tutorialsClick_);
    Unbind(campaignButton_, campaignClick_);
    Unbind(matchButton_, matchClick_);
    Unbind(multiplayerButton_, multiplayerClick_);
    Unbind(scenariosButton_, scenariosClick_);
    Unbind(quitButton_, quitClick_);
}

void DefaultMainMenuGUIHelper::ActivateMatchButton() {
    SetInteractable(matchButton_, true);
}
void DefaultMainMenuGUIHelper::DeactivateMatchButton() {
    SetInteractable(matchButton_, false);
}
// The hint is kept opposite to the campaign button. The match, multiplayer and scenarios pairs
// leave it alone, so it follows the campaign lock and no other.
void DefaultMainMenuGUIHelper::ActivateCampaignButton() {
    SetInteractable(campaignButton_, true);
    if (lockedHint_)
        lockedHint_->SetActive(false);
}
void DefaultMainMenuGUIHelper::DeactivateCampaignButton() {
    SetInteractable(campaignButton_, false);
    if (lockedHint_)
        lockedHint_->SetActive(true);
}
void DefaultMainMenuGUIHelper::ActivateMultiplayerButton() {
    SetInteractable(multiplayerButton_, true);
}
void DefaultMainMenuGUIHelper::DeactivateMultiplayerButton() {
    SetInteractable(multiplayerButton_, false);
}
void DefaultMainMenuGUIHelper::ActivateScenariosButton() {
    SetInteractable(scenariosButton_, true);
}
void DefaultMainMenuGUIHelper::DeactivateScenariosButton() {
    SetInteractable(scenariosButton_, false);
}

void MultiplayerAuthViewHelper::Describe(::stage::Schema<MultiplayerAuthViewHelper>& schema) {
    schema.Field("closeButton", &MultiplayerAuthViewHelper::closeButton_)
        .Field("mainMenuCanvas", &MultiplayerAuthViewHelper::mainMenuCanvas_)
        .Method("Show", &MultiplayerAuthViewHelper::Show)
        .Method("Hide", &MultiplayerAuthViewHelper::Hide)
        .Method("HandleCloseButtonClick", &MultiplayerAuthViewHelper::HandleCloseButtonClick);
}

// Binds in Awake, before Start deactivates the panel's own object.
void MultiplayerAuthViewHelper::Awake() {
    closeClick_ = Bind(closeButton_, [this] { HandleCloseButtonClick(); });
}

void MultiplayerAuthViewHelper::Start() {
    Hide();
}

void MultiplayerAuthViewHelper::OnDestroy() {
    Unbind(closeButton_, closeClick_);
}

// Hide deactivates the object this component sits on, so showing the panel again has to be
// triggered from outside, as LoadMultiplayerScene does.
void MultiplayerAuthViewHelper::Show() {
    Owner().SetActive(true);
}

void MultiplayerAuthViewHelper::Hide() {
    Owner().SetActive(false);
}

void MultiplayerAuthViewHelper::HandleCloseButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    Hide();
    // Undoes the Hide done in LoadMultiplayerScene. This canvas is a separate scene field and has
    // to name the same object as the menu's own field, or the menu stays hidden after closing.
    if (mainMenuCanvas_)
        mainMenuCanvas_->SetActive(true);
}

}  // namespace varnholt::kestrane::core::stage_helpers
