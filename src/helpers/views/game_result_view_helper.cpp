/*
 * Gathers what the result screen needs, hides it, and later shows the win, lose or revive view
 * when asked through its interface. Awake resolves the helpers and views, and OnEnable passes them
 * to the result controller, so Awake has to come first. The views sit under an optional root
 * object that is switched on together with either result. The default variant adds the scene
 * fields and ties the continue button to the exit path, which goes through the multiplayer room or
 * straight to the main menu.
 */
#include "helpers/views/game_result_view_helper.h"

#include "camera/i_camera_helper.h"
#include "helpers/adverts/ads_server_collection_helper.h"
#include "helpers/adverts/ads_server_helper.h"
#include "helpers/audio/game_audio_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/multiplayer/multiplayer_room_helper.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "helpers/views/game_result_views.h"
#include "helpers/views/revive_reward_view_helper.h"
#include "stage/ui/button.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered =
    ::stage::RegisterComponent<DefaultGameResultViewHelper>("DefaultGameResultViewHelper");
}  // namespace

void GameResultViewHelper::Awake() {
    ::stage::Stage& stage = GetStage();
    // The game and turn controllers are required: each missing one throws here, so later methods
    // use them unchecked.
    gameControllerHelper = stage.FindObjectOfType<GameControllerHelper>(true);
    if (!gameControllerHelper)
        throw KestraneException("There is no Game Controller in the scene.");
    turnControllerHelper = stage.FindObjectOfType<TurnControllerHelper>(true);
    if (!turnControllerHelper)
        throw KestraneException("There is no Turn Controller in the scene.");
    ReferenceRegisterHelper* reg = ReferenceRegisterHelper::Instance(stage);
    userDataHelper = reg ? reg->GetUserDataHelper() : nullptr;
    // Only the win view pays into the profile, and it insists on one when it wakes; a game
    // played without a profile still ends with its result.
    if (!userDataHelper)
        userDataHelper = stage.FindObjectOfType<UserDataHelper>(true);
    // Stays null when there is no manager or it has no camera yet; this is not an error, and
    // OnEnable passes on whatever was found.
    if (GameManagerHelper* manager = GameManagerHelper::Instance(stage))
        cameraHelper = manager->GetCameraHelper();
    ::stage::Object& root = gamResultView ? *gamResultView : Owner();
    // Without an assigned root the search starts at this component's own object, so the views must
    // then be below it.
    winViewHelper = root.GetComponentInChildren<GameWinViewHelper>(true);
    if (!winViewHelper)
        throw KestraneException("The Game Result View must have a Win View Helper in its children.");
    loseViewHelper = root.GetComponentInChildren<DefaultGameLoseViewHelper>(true);
    if (!loseViewHelper)
        throw KestraneException("The Game Result View must have a Lose View Helper in its children.");
    // A view assigned in the scene wins over the search; if both give nothing,
    // ShowReviveRewardView answers false.
    if (!reviveRewardViewHelper)
        reviveRewardViewHelper = stage.FindObjectOfType<ReviveRewardViewHelper>(true);
    // Both views are hidden one by one as well as through the root, so that switching the root on
    // later shows just the view asked for.
    winViewHelper->Hide();
    loseViewHelper->Hide();
    if (gamResultView)
        gamResultView->SetActive(false);
}

void GameResultViewHelper::OnEnable() {
    ::stage::Stage& stage = GetStage();
    // The controller calls back into this view, so OnDestroy tells it to let go.
    gameResultGUIController.SetGameResultViewHelper(this);
    gameResultGUIController.SetCameraHelper(cameraHelper);
    gameResultGUIController.SetTeamsHelper(turnControllerHelper.Get());
    gameResultGUIController.SetTurnControllerHelper(turnControllerHelper.Get());
    gameResultGUIController.SetGameControllerHelper(gameControllerHelper.Get());
    gameResultGUIController.SetGameConfigHelper(GameConfigHelper::Instance(stage));
    // Adverts are optional: with no collection or no server the controller is simply not given
    // one.
    if (AdsServerCollectionHelper* ads = AdsServerCollectionHelper::Instance(stage))
        if (AdsServerHelper* server = ads->GetAdsServerHelper())
            gameResultGUIController.SetAdsServerHelper(server);
}

void GameResultViewHelper::OnDestroy() {
    gameResultGUIController.Destroy();
}

void GameResultViewHelper::ShowGameResultWinView() {
    // Awake switched the root off, so it is switched on before the view inside it.
    if (gamResultView)
        gamResultView->SetActive(true);
    winViewHelper->Show();
}

void GameResultViewHelper::ShowGameResultLoseView() {
    if (gamResultView)
        gamResultView->SetActive(true);
    loseViewHelper->Show();
}

bool GameResultViewHelper::ShowReviveRewardView(std::function<void(bool)> countdownComplete,
                                                std::function<void(bool)> rewardApplied) {
    // False means that nothing was shown and neither callback will be called from here, so the
    // caller must go on to the result itself. A revive whose reward was already applied is not
    // offered again.
    if (!reviveRewardViewHelper || reviveRewardViewHelper->RewardApplied())
        return false;
    reviveRewardViewHelper->Show(std::move(countdownComplete), std::move(rewardApplied));
    return true;
}

void GameResultViewHelper::HandleLoadMainMenu() {
    if (GameManagerHelper* manager = GameManagerHelper::Instance(GetStage()))
        manager->LoadMainMenu();
}

void GameResultViewHelper::HandleContinueButtonPress() {
    GameAudioHelper::PlayButtonTap(GetStage());
    GameConfigHelper* config = GameConfigHelper::Instance(GetStage());
    if (config && config->GetIsMultiplayer()) {
        if (MultiplayerRoomHelper* room = MultiplayerRoomHelper::Instance(GetStage())) {
            // Leaving the room takes the place of loading the menu here; doing both would start
            // two exits at once.
            room->LeaveRoomAndDisconnect();
            return;
        }
    }
    // Reached for local games, and for a multiplayer game whose room no longer exists.
    HandleLoadMainMenu();
}

void DefaultGameResultViewHelper::Describe(::stage::Schema<DefaultGameResultViewHelper>& schema) {
    schema.Field("gamResultView", &DefaultGameResultViewHelper::gamResultView)
        .Field("continueButton", &DefaultGameResultViewHelper::continueButton)
        .Field("reviveRewardViewHelper", &DefaultGameResultViewHelper::reviveRewardViewHelper)
        .Method("HandleContinueButtonPress", &DefaultGameResultViewHelper::HandleContinueButtonPress);
}

void DefaultGameResultViewHelper::Awake() {
    // The base resolves its helpers first and throws if one is missing, in which case no click
    // handler is added.
    GameResultViewHelper::Awake();
    if (continueButton)
        continueClick_ =
            continueButton->Clicked.Add([this](::stage::ui::Button&) { HandleContinueButtonPress(); });
}

void DefaultGameResultViewHelper::OnDestroy() {
    // The handler captures `this`, so it must be removed before the view goes, as the button may
    // outlive it.
    if (continueButton)
        continueButton->Clicked.Remove(continueClick_);
    GameResultViewHelper::OnDestroy();
}

}  // namespace varnholt::kestrane::core::stage_helpers
