#pragma once
/// The two views of the result screen and their small parts. The win view pays out
/// when it starts, that is on the first frame after it was first shown, so the scene
/// authors it inactive: it turns the match scores into command points and gold, saves
/// the profile and offers one video that doubles either. The lose view plays the
/// defeat sound and offers Replay. Both Replay buttons start the same game again
/// through the game manager (an online game leaves its room instead).
///
/// Scene fields of "DefaultGameWinViewHelper": "victoryAudioSource", "replayButton",
/// "goldRewardVideoButton", "cpRewardVideoButton", the seven rows ("basesCapturedRewardView",
/// "basesLostRewardView", "enemyUnitsKilledRewardView", "teamUnitsKilledRewardView",
/// "oilRewardView", "provisionsRewardView", "gameTimeRewardView"), "rewardStarViewHelpers"
/// and the texts "totalScoreText", "cpRewardText", "goldRewardText", "userTotalCPText",
/// "userTotalGoldText". Of "DefaultGameLoseViewHelper": "defeatAudioSource",
/// "replayButton", "gameTipsTexts".

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/adverts/i_ads_server_helper.h"
#include "core/results/game_win_lose_views.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class AudioSource;
class Object;
}  // namespace stage

namespace stage::ui {
class Button;
class Text;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

class GameConfigHelper;
class GameControllerHelper;
class MatchScoresHelper;
class TurnControllerHelper;
class UserDataHelper;

/// One row of the score breakdown: its points and its counted value.
class GameRewardsViewHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<GameRewardsViewHelper>& schema);
    void Show(const std::string& rewardValue, const std::string& result);

    std::string resourceName;
    base::Ref<::stage::ui::Text> rewardValueText;
    base::Ref<::stage::ui::Text> resultText;
};

/// A total written into one text.
class TotalRewardsViewHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<TotalRewardsViewHelper>& schema);
    void Show(const std::string& rewardValue);

    base::Ref<::stage::ui::Text> rewardValueText;
};

/// One star of the win view; its mask covers it while it is not earned.
class RewardStarViewHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<RewardStarViewHelper>& schema);
    static int GetRewardStarCount(int commandPoints);
    void Show();
    void Hide();

    base::Ref<::stage::Object> mask;
};

class GameWinViewHelper : public ::stage::Component, public IGameWinViewHelper {
public:
    void Awake() override;
    void Show() override;
    void Hide() override;
    virtual void EnableRewardVideoButtons(bool) {}
    virtual void HandleGoldRewardVideoSuccess() {}
    virtual void HandleCPRewardVideoSuccess() {}

    GameWinViewController gameResultWinGUIController;
    base::Ref<::stage::AudioSource> victoryAudioSource;

protected:
    base::Ref<TurnControllerHelper> turnControllerHelper;
    base::Ref<GameConfigHelper> gameConfigHelper;
    base::Ref<IAdsServerHelper> adsServerHelper;
};

class DefaultGameWinViewHelper : public GameWinViewHelper {
public:
    static constexpr int PremiumMapGoldReward = 5;
    static constexpr int FreeMapGoldReward = 3;

    static void Describe(::stage::Schema<DefaultGameWinViewHelper>& schema);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowGameRewards() override;
    void EnableRewardVideoButtons(bool enable) override;
    void HandleGoldRewardVideoSuccess() override;
    void HandleCPRewardVideoSuccess() override;

    bool ValidateGoldReward();
    bool ValidateCPReward();
    int GetGoldReward(int commandPoints);
    int GetPVPReward();
    int GetCommandPointsReward(float totalScore);
    void UpdateUserDataCP(int commandPoints);
    void UpdateUserDataPVPCurrency(int gold);
    void SaveUserData();
    void IncrementGameUserData();
    int GetMissionHighScore();
    void TryUpdateMissionHighScore(int score);
    void EnableSocialView() {}
    void DisableSocialView() {}
    void HandleReplayButtonClick();
    void HandleLogOutButtonClick();

    base::Ref<::stage::ui::Button> replayButton;
    base::Ref<::stage::ui::Button> goldRewardVideoButton;
    base::Ref<::stage::ui::Button> cpRewardVideoButton;
    std::vector<base::Ref<RewardStarViewHelper>> rewardStarViewHelpers;
    base::Ref<GameRewardsViewHelper> basesCapturedRewardView;
    base::Ref<GameRewardsViewHelper> basesLostRewardView;
    base::Ref<GameRewardsViewHelper> enemyUnitsKilledRewardView;
    base::Ref<GameRewardsViewHelper> teamUnitsKilledRewardView;
    base::Ref<GameRewardsViewHelper> oilRewardView;
    base::Ref<GameRewardsViewHelper> provisionsRewardView;
    base::Ref<GameRewardsViewHelper> gameTimeRewardView;
    base::Ref<::stage::ui::Text> totalScoreText;
    base::Ref<::stage::ui::Text> cpRewardText;
    base::Ref<::stage::ui::Text> goldRewardText;
    base::Ref<::stage::ui::Text> userTotalCPText;
    base::Ref<::stage::ui::Text> userTotalGoldText;
    /// The command points this game granted.
    int currentCommandPoints = 0;

private:
    double TotalScore();
    int GoldOfThisWin(int commandPoints);
    void StartRewardVideo(bool gold);
    void RefreshTotals();

    base::Ref<GameControllerHelper> gameControllerHelper;
    base::Ref<UserDataHelper> userDataHelper;
    base::Ref<MatchScoresHelper> matchScoresHelper;
    base::HandlerId replayClick_{}, goldClick_{}, cpClick_{};
    bool videoUsed_ = false;
};

class GameLoseViewHelper : public ::stage::Component, public IGameLoseViewHelper {
public:
    void Awake() override;
    void OnEnable() override;
    void Show() override;
    void Hide() override;

    GameLoseViewController gameResultLoseGUIController;
    base::Ref<::stage::AudioSource> defeatAudioSource;

protected:
    base::Ref<GameConfigHelper> gameConfigHelper;
};

class DefaultGameLoseViewHelper : public GameLoseViewHelper {
public:
    static void Describe(::stage::Schema<DefaultGameLoseViewHelper>& schema);
    void Awake() override;
    void OnDestroy() override;
    void ShowGameTips(const std::vector<std::string>& tips) override;
    void HandleReplayButtonClick();
    /// Starts the same game again (an online game leaves its room and returns to the menu).
    void ReloadArena();

    base::Ref<::stage::ui::Button> replayButton;
    std::vector<base::Ref<::stage::ui::Text>> gameTipsTexts;

private:
    base::HandlerId replayClick_{};
};

/// Starts the game that has just ended once more, through the game manager.
void ReplayCurrentGame(::stage::Stage& stage);

}  // namespace varnholt::kestrane::core::stage_helpers
