/*
 * Fills the win and lose screens and, on a win, pays the rewards into the player's profile. The
 * win view turns the match score into command points, and derives gold, stars and the mission high
 * score from them, before it saves the profile and shows the new totals. A reward video can then
 * pay the command points or the gold a second time, with one flag shared by both buttons to keep
 * it to one payout. The lose view shows tips, and both views replay through the same game manager
 * call. Small row and star components do the drawing.
 */
#include "helpers/views/game_result_views.h"

#include <algorithm>

#include "core/game_config/game_type_id.h"
#include "core/game_controller/game_mode_id.h"
#include "core/results/game_rewards.h"
#include "helpers/adverts/ads_server_collection_helper.h"
#include "helpers/adverts/ads_server_helper.h"
#include "helpers/audio/game_audio_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/multiplayer/multiplayer_room_helper.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "helpers/scores/match_scores_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "stage/audio/audio_source.h"
#include "stage/ui/button.h"
#include "stage/ui/text.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
// The chain stops at the first registration that returns false, leaving those after it
// unregistered.
const bool registered = ::stage::RegisterComponent<GameRewardsViewHelper>("GameRewardsViewHelper") &&
                        ::stage::RegisterComponent<TotalRewardsViewHelper>("TotalRewardsViewHelper") &&
                        ::stage::RegisterComponent<RewardStarViewHelper>("RewardStarViewHelper") &&
                        ::stage::RegisterComponent<DefaultGameWinViewHelper>("DefaultGameWinViewHelper") &&
                        ::stage::RegisterComponent<DefaultGameLoseViewHelper>("DefaultGameLoseViewHelper");

// Texts are optional in the scene, so an unassigned one is skipped and the callers need no checks.
void SetText(const base::Ref<::stage::ui::Text>& text, std::string value) {
    if (text)
        text->SetText(std::move(value));
}

UserDataHelper* FindUserData(::stage::Stage& stage) {
    // The register is asked first; a register without user data falls through to the scene search,
    // which may also find none.
    if (ReferenceRegisterHelper* reg = ReferenceRegisterHelper::Instance(stage))
        if (UserDataHelper* data = reg->GetUserDataHelper())
            return data;
    return stage.FindObjectOfType<UserDataHelper>(true);
}

base::Ref<IAdsServerHelper> FindAdsServer(::stage::Stage& stage) {
    AdsServerCollectionHelper* ads = AdsServerCollectionHelper::Instance(stage);
    // Null when there is no collection or no server; the win view then requests and starts no
    // videos.
    AdsServerHelper* server = ads ? ads->GetAdsServerHelper() : nullptr;
    return server ? base::Ref<IAdsServerHelper>(server) : nullptr;
}
}  // namespace

void ReplayCurrentGame(::stage::Stage& stage) {
    GameManagerHelper* manager = GameManagerHelper::Instance(stage);
    // Replay cannot work without the manager, so its absence throws instead of leaving the button
    // without effect.
    if (!manager)
        throw KestraneException("There is no game manager to replay the game.");
    manager->ReplayGame();
}

void GameRewardsViewHelper::Describe(::stage::Schema<GameRewardsViewHelper>& schema) {
    schema.Field("resourceName", &GameRewardsViewHelper::resourceName)
        .Field("rewardValueText", &GameRewardsViewHelper::rewardValueText)
        .Field("resultText", &GameRewardsViewHelper::resultText);
}

void GameRewardsViewHelper::Show(const std::string& rewardValue, const std::string& result) {
    SetText(rewardValueText, rewardValue);
    SetText(resultText, result);
}

void TotalRewardsViewHelper::Describe(::stage::Schema<TotalRewardsViewHelper>& schema) {
    schema.Field("rewardValueText", &TotalRewardsViewHelper::rewardValueText);
}

void TotalRewardsViewHelper::Show(const std::string& rewardValue) {
    SetText(rewardValueText, rewardValue);
}

void RewardStarViewHelper::Describe(::stage::Schema<RewardStarViewHelper>& schema) {
    schema.Field("mask", &RewardStarViewHelper::mask);
}

int RewardStarViewHelper::GetRewardStarCount(int commandPoints) {
    return GameRewards::GetRewardStarCount(commandPoints);
}

void RewardStarViewHelper::Show() {
    // The mask covers the star, so the star is shown by switching the mask off and hidden by
    // switching it on.
    if (mask)
        mask->SetActive(false);
}

void RewardStarViewHelper::Hide() {
    if (mask)
        mask->SetActive(true);
}

// Sets up what every win view shares. The turn controller and game config are required, while the
// ads server may be null.
void GameWinViewHelper::Awake() {
    ::stage::Stage& stage = GetStage();
    turnControllerHelper = stage.FindObjectOfType<TurnControllerHelper>(true);
    if (!turnControllerHelper)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
    gameConfigHelper = GameConfigHelper::Instance(stage);
    if (!gameConfigHelper)
        throw KestraneException("There is no Game Config Helper in the scene.");
    adsServerHelper = FindAdsServer(stage);
}

void GameWinViewHelper::Show() {
    Owner().SetActive(true);
    if (victoryAudioSource)
        victoryAudioSource->Play();
    if (adsServerHelper) {
        // The answer may arrive after this method has returned, so the callback holds a reference
        // and checks it instead of capturing `this`.
        base::Ref<GameWinViewHelper> self(this);
        adsServerHelper->RequestRewardVideo([self](bool ready) {
            // A video that is not ready leaves the buttons as they were.
            if (ready && self)
                self->EnableRewardVideoButtons(true);
        });
    }
}

void GameWinViewHelper::Hide() {
    Owner().SetActive(false);
}

void DefaultGameWinViewHelper::Describe(::stage::Schema<DefaultGameWinViewHelper>& schema) {
    schema.Field("victoryAudioSource", &DefaultGameWinViewHelper::victoryAudioSource)
        .Field("replayButton", &DefaultGameWinViewHelper::replayButton)
        .Field("goldRewardVideoButton", &DefaultGameWinViewHelper::goldRewardVideoButton)
        .Field("cpRewardVideoButton", &DefaultGameWinViewHelper::cpRewardVideoButton)
        .Field("rewardStarViewHelpers", &DefaultGameWinViewHelper::rewardStarViewHelpers)
        .Field("basesCapturedRewardView", &DefaultGameWinViewHelper::basesCapturedRewardView)
        .Field("basesLostRewardView", &DefaultGameWinViewHelper::basesLostRewardView)
        .Field("enemyUnitsKilledRewardView", &DefaultGameWinViewHelper::enemyUnitsKilledRewardView)
        .Field("teamUnitsKilledRewardView", &DefaultGameWinViewHelper::teamUnitsKilledRewardView)
        .Field("oilRewardView", &DefaultGameWinViewHelper::oilRewardView)
        .Field("provisionsRewardView", &DefaultGameWinViewHelper::provisionsRewardView)
        .Field("gameTimeRewardView", &DefaultGameWinViewHelper::gameTimeRewardView)
        .Field("totalScoreText", &DefaultGameWinViewHelper::totalScoreText)
        .Field("cpRewardText", &DefaultGameWinViewHelper::cpRewardText)
        .Field("goldRewardText", &DefaultGameWinViewHelper::goldRewardText)
        .Field("userTotalCPText", &DefaultGameWinViewHelper::userTotalCPText)
        .Field("userTotalGoldText", &DefaultGameWinViewHelper::userTotalGoldText)
        .Method("HandleReplayButtonClick", &DefaultGameWinViewHelper::HandleReplayButtonClick)
        .Method("HandleLogOutButtonClick", &DefaultGameWinViewHelper::HandleLogOutButtonClick);
}

void DefaultGameWinViewHelper::Awake() {
    // Must run first: the checks on the reward buttons below read the game config that the base
    // finds.
    GameWinViewHelper::Awake();
    if (!replayButton)
        throw KestraneException("The Replay Button has not been assigned.");
    ::stage::Stage& stage = GetStage();
    gameControllerHelper = stage.FindObjectOfType<GameControllerHelper>(true);
    if (!gameControllerHelper)
        throw KestraneException("The Game Controller Helper was not found in the scene.");
    userDataHelper = FindUserData(stage);
    if (!userDataHelper)
        throw KestraneException("The User Data Helper was not found in the scene.");
    // May be null, unlike the helpers above: the score then counts as 0 and the score rows are
    // left untouched.
    matchScoresHelper = stage.FindObjectOfType<MatchScoresHelper>(true);
    replayClick_ = replayButton->Clicked.Add([this](::stage::ui::Button&) { HandleReplayButtonClick(); });
    if (goldRewardVideoButton) {
        goldClick_ =
            goldRewardVideoButton->Clicked.Add([this](::stage::ui::Button&) { StartRewardVideo(true); });
        // The button is hidden in game types that the check excludes; its handler is still
        // attached, so OnDestroy can remove it without a special case.
        if (!ValidateGoldReward())
            goldRewardVideoButton->Owner().SetActive(false);
    }
    if (cpRewardVideoButton) {
        cpClick_ =
            cpRewardVideoButton->Clicked.Add([this](::stage::ui::Button&) { StartRewardVideo(false); });
        if (!ValidateCPReward())
            cpRewardVideoButton->Owner().SetActive(false);
    }
}

void DefaultGameWinViewHelper::Start() {
    // This pays into the profile as well as drawing the screen, so calling it a second time would
    // pay the same win twice.
    ShowGameRewards();
}

void DefaultGameWinViewHelper::OnDestroy() {
    // The handlers capture `this` and have to go before the view does; the ids match those stored
    // in Awake.
    if (replayButton)
        replayButton->Clicked.Remove(replayClick_);
    if (goldRewardVideoButton)
        goldRewardVideoButton->Clicked.Remove(goldClick_);
    if (cpRewardVideoButton)
        cpRewardVideoButton->Clicked.Remove(cpClick_);
}

double DefaultGameWinViewHelper::TotalScore() {
    return matchScoresHelper ? matchScoresHelper->GetMatchScoresController().GetTotalScore() : 0.0;
}

void DefaultGameWinViewHelper::ShowGameRewards() {
    if (matchScoresHelper) {
        MatchScoresController& scores = matchScoresHelper->GetMatchScoresController();
        // Fills one row, skipping a view that is not assigned. The cast drops the fraction of the
        // score, so 1250.9 is shown as 1250.
        auto row = [](const base::Ref<GameRewardsViewHelper>& view, double score, long long count) {
            if (view)
                view->Show(GameRewards::FormatThousands(static_cast<long long>(score)),
                           GameRewards::FormatTwoDigits(count));
        };
        row(basesCapturedRewardView, scores.GetBasesCapturedScore(), scores.GetBasesCaptured());
        row(basesLostRewardView, scores.GetBasesLostScore(), scores.GetBasesLost());
        row(enemyUnitsKilledRewardView, scores.GetEnemyUnitsKilledScore(), scores.GetEnemyUnitsKilled());
        row(teamUnitsKilledRewardView, scores.GetTeamUnitsKilledScore(), scores.GetTeamUnitsKilled());
        row(oilRewardView, scores.GetOilResourcesScore(), scores.GetOilResources());
        row(provisionsRewardView, scores.GetProvisionsResourcesScore(), scores.GetProvisionsResources());
        // Time has its own call because its second text is a duration, not a count.
        if (gameTimeRewardView)
            gameTimeRewardView->Show(
                GameRewards::FormatThousands(static_cast<long long>(scores.GetGameTimeScore())),
                GameRewards::FormatGameTime(static_cast<float>(scores.GetGameTimeSeconds())));
    }
    double total = TotalScore();
    SetText(totalScoreText, GameRewards::FormatThousands(static_cast<long long>(total)));
    IncrementGameUserData();
    // The steps from here depend on each other: the total gives the command points, and those give
    // the gold, the high score and the stars.
    int cp = GetCommandPointsReward(static_cast<float>(total));
    SetText(cpRewardText, GameRewards::FormatThousands(cp));
    UpdateUserDataCP(cp);
    int gold = GoldOfThisWin(cp);
    UpdateUserDataPVPCurrency(gold);
    SetText(goldRewardText, std::to_string(gold));
    // The high score is kept in command points, not in the total score shown above.
    TryUpdateMissionHighScore(cp);
    currentCommandPoints = cp;
    int stars = RewardStarViewHelper::GetRewardStarCount(cp);
    for (std::size_t i = 0; i < rewardStarViewHelpers.size(); ++i) {
        if (!rewardStarViewHelpers[i])
            continue;
        // With 2 stars earned and 3 views, views 0 and 1 are shown and view 2 is hidden. An
        // unassigned view still uses up its index.
        if (static_cast<int>(i) < stars)
            rewardStarViewHelpers[i]->Show();
        else
            rewardStarViewHelpers[i]->Hide();
    }
    // The totals are read back from the profile, so this must follow both payments to include this
    // win.
    RefreshTotals();
    // The gold payment has already saved once; this save comes after the high score so that it is
    // kept too.
    SaveUserData();
    EnableSocialView();
}

void DefaultGameWinViewHelper::RefreshTotals() {
    SetText(userTotalCPText, GameRewards::FormatThousands(userDataHelper->GetCommandPointsValue()));
    SetText(userTotalGoldText, GameRewards::FormatThousands(userDataHelper->GetPVPCurrencyValue()));
}

int DefaultGameWinViewHelper::GoldOfThisWin(int commandPoints) {
    // Multiplayer is tested first, so such a game pays the room's stake whatever its game type.
    // Otherwise a match pays by command points, and other types pay 0.
    if (gameConfigHelper->GetIsMultiplayer())
        return GetPVPReward();
    if (gameConfigHelper->GetGameType() == GameTypeId::Match)
        return GetGoldReward(commandPoints);
    return 0;
}

bool DefaultGameWinViewHelper::ValidateGoldReward() {
    GameTypeId type = gameConfigHelper->GetGameType();
    // Decides whether the gold video button is offered; the amount itself comes from
    // GoldOfThisWin.
    return type == GameTypeId::Match || type == GameTypeId::Multiplayer;
}

bool DefaultGameWinViewHelper::ValidateCPReward() {
    // Every game type except the tutorial may offer the command points video.
    return gameConfigHelper->GetGameType() != GameTypeId::Tutorial;
}

int DefaultGameWinViewHelper::GetGoldReward(int commandPoints) {
    return GameRewards::GetGoldReward(commandPoints, gameConfigHelper->GetMapType());
}

int DefaultGameWinViewHelper::GetPVPReward() {
    MultiplayerRoomHelper* room = MultiplayerRoomHelper::Instance(GetStage());
    // Without a room there is no stake to read, so the reward is 0.
    if (!room)
        return 0;
    NetworkRoomInfo info = room->GetNetworkRoomInfo();
    // The stake is multiplied by the room's maximum player count: a value of 50 in a room for 2
    // pays 100.
    return info.PVPValue * info.maxPlayers;
}

int DefaultGameWinViewHelper::GetCommandPointsReward(float totalScore) {
    return GameRewards::GetCommandPointsReward(totalScore);
}

void DefaultGameWinViewHelper::UpdateUserDataCP(int commandPoints) {
    userDataHelper->AddCommandPointsValue(commandPoints);
}

void DefaultGameWinViewHelper::UpdateUserDataPVPCurrency(int gold) {
    userDataHelper->AddPVPCurrency(gold);
    // Gold is saved as soon as it is added, while UpdateUserDataCP leaves the saving to its
    // caller.
    userDataHelper->SaveUserData();
}

void DefaultGameWinViewHelper::SaveUserData() {
    userDataHelper->SaveUserData();
}

void DefaultGameWinViewHelper::IncrementGameUserData() {
    // Any mode other than the campaign counts as a match win. The mode comes from the game
    // controller, not from the config's game type.
    if (gameControllerHelper->GetGameMode() == GameModeId::Campaign)
        userDataHelper->IncrementCampaignGamesWon();
    else
        userDataHelper->IncrementMatchGamesWon();
}

int DefaultGameWinViewHelper::GetMissionHighScore() {
    return userDataHelper->GetMissionHighScore(
        gameConfigHelper->GetCampaignId(), gameConfigHelper->GetMissionId(), gameConfigHelper->GetMapType());
}

void DefaultGameWinViewHelper::TryUpdateMissionHighScore(int score) {
    // Only a strictly higher score is saved; an equal one leaves the record alone. Records are
    // kept per campaign, mission and map type, so the read and the write must use the same three.
    if (GetMissionHighScore() < score)
        userDataHelper->SaveMissionHighScore(gameConfigHelper->GetCampaignId(),
                                             gameConfigHelper->GetMissionId(), score,
                                             gameConfigHelper->GetMapType());
}

void DefaultGameWinViewHelper::EnableRewardVideoButtons(bool enable) {
    // One video per win: once one has paid out the buttons stay off.
    bool on = enable && !videoUsed_;
    if (goldRewardVideoButton)
        goldRewardVideoButton->SetInteractable(on);
    if (cpRewardVideoButton)
        cpRewardVideoButton->SetInteractable(on);
}

void DefaultGameWinViewHelper::StartRewardVideo(bool gold) {
    GameAudioHelper::PlayButtonTap(GetStage());
    // Without an ads server, or after a payout, the tap sounds but no video starts.
    if (!adsServerHelper || videoUsed_)
        return;
    base::Ref<DefaultGameWinViewHelper> self(this);
    adsServerHelper->StartRewardVideo(
        [self, gold](bool complete) {
            // The flag is tested again on completion because another video may have paid out since
            // this one was started. A video that was not completed pays nothing and leaves the
            // flag clear.
            if (!complete || !self || self->videoUsed_)
                return;
            if (gold)
                self->HandleGoldRewardVideoSuccess();
            else
                self->HandleCPRewardVideoSuccess();
        },
        {});
}

void DefaultGameWinViewHelper::HandleGoldRewardVideoSuccess() {
    // Set before paying, so a later completion finds it and returns.
    videoUsed_ = true;
    // Works out the win's gold afresh and adds it once more: a win that paid 30 gold pays another
    // 30, for 60 in all. The payment saves the profile itself.
    UpdateUserDataPVPCurrency(GoldOfThisWin(GetCommandPointsReward(static_cast<float>(TotalScore()))));
    RefreshTotals();
    EnableRewardVideoButtons(false);
}

void DefaultGameWinViewHelper::HandleCPRewardVideoSuccess() {
    videoUsed_ = true;
    // Adds the same command points that the win has already paid, which doubles them; the high
    // score and the stars stay as they were.
    UpdateUserDataCP(GetCommandPointsReward(static_cast<float>(TotalScore())));
    // Saved at once: a player who closes the game on this screen keeps what was earned.
    SaveUserData();
    RefreshTotals();
    // With the flag set, both buttons go off, and later requests to enable them have no effect.
    EnableRewardVideoButtons(false);
}

void DefaultGameWinViewHelper::HandleReplayButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    ReplayCurrentGame(GetStage());
}

void DefaultGameWinViewHelper::HandleLogOutButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
}

void GameLoseViewHelper::Awake() {
    gameConfigHelper = GameConfigHelper::Instance(GetStage());
    // The config is required, so a scene without it fails when the view wakes and not when the
    // game is lost.
    if (!gameConfigHelper)
        throw KestraneException("There is no Game Config Helper in the scene.");
}

void GameLoseViewHelper::OnEnable() {
    // The controller is given this view on every enable, so it has one to work with whenever the
    // view is active.
    gameResultLoseGUIController.SetGameLoseViewHelper(this);
}

void GameLoseViewHelper::Show() {
    // The object is switched on before its sound is played; the sound itself is optional.
    Owner().SetActive(true);
    if (defeatAudioSource)
        defeatAudioSource->Play();
}

void GameLoseViewHelper::Hide() {
    Owner().SetActive(false);
}

void DefaultGameLoseViewHelper::Describe(::stage::Schema<DefaultGameLoseViewHelper>& schema) {
    schema.Field("defeatAudioSource", &DefaultGameLoseViewHelper::defeatAudioSource)
        .Field("replayButton", &DefaultGameLoseViewHelper::replayButton)
        .Field("gameTipsTexts", &DefaultGameLoseViewHelper::gameTipsTexts)
        .Method("HandleReplayButtonClick", &DefaultGameLoseViewHelper::HandleReplayButtonClick);
}

void DefaultGameLoseViewHelper::Awake() {
    // The base checks the config first, so a missing config is reported before a missing button.
    GameLoseViewHelper::Awake();
    if (!replayButton)
        throw KestraneException("The Replay Button has not been assigned.");
    replayClick_ = replayButton->Clicked.Add([this](::stage::ui::Button&) { HandleReplayButtonClick(); });
}

void DefaultGameLoseViewHelper::OnDestroy() {
    // The button may be missing if Awake threw, so it is checked before the handler is removed.
    if (replayButton)
        replayButton->Clicked.Remove(replayClick_);
}

void DefaultGameLoseViewHelper::ShowGameTips(const std::vector<std::string>& tips) {
    // Tips fill the texts in order. With 3 texts and 2 tips the third text's panel is hidden,
    // while tips beyond the number of texts are not shown.
    for (std::size_t i = 0; i < gameTipsTexts.size(); ++i) {
        if (!gameTipsTexts[i])
            continue;
        ::stage::Object* panel = gameTipsTexts[i]->Owner().Parent();
        bool shown = i < tips.size();
        // The text's parent is switched, not the text alone, so the frame around an unused tip
        // disappears with it.
        if (panel)
            panel->SetActive(shown);
        if (shown)
            gameTipsTexts[i]->SetText(tips[i]);
    }
}

void DefaultGameLoseViewHelper::HandleReplayButtonClick() {
    ReloadArena();
}

void DefaultGameLoseViewHelper::ReloadArena() {
    // Throws when there is no game manager, as on the win screen.
    ReplayCurrentGame(GetStage());
}

}  // namespace varnholt::kestrane::core::stage_helpers
