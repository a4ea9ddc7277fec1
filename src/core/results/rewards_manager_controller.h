#pragma once
/// The pacing of the in-game video offers: at the player's turn begin, once
/// `WAIT_ROUNDS_MIN` round ends have passed since the last offer or reward and a video
/// is ready, one of the offers that apply is drawn and shown. The player's committed
/// turn hides every offer and asks for the next video; a watched video grants the
/// offer's reward and restarts the wait.

#include <vector>

#include "base/random.h"
#include "base/ref.h"
#include "core/adverts/i_ads_server_helper.h"
#include "core/results/i_reward_video_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"

namespace varnholt::kestrane::core {

class RewardsManagerController {
public:
    RewardsManagerController() = default;
    RewardsManagerController(const RewardsManagerController&) = delete;
    RewardsManagerController& operator=(const RewardsManagerController&) = delete;
    ~RewardsManagerController();

    void Init() { waitRounds = WAIT_ROUNDS_MIN; }
    void Reset() { waitRounds = WAIT_ROUNDS_MIN; }

    void SetRewardsManagerHelper(base::Ref<IRewardsManagerHelper> helper) { rewardsManager = helper; }
    void SetRewardVideoHelpers(std::vector<base::Ref<IRewardVideoHelper>> helpers) {
        rewardVideoHelpers = std::move(helpers);
    }
    void SetTeamsHelper(base::Ref<ITeamsHelper> teams) { teamsHelper = teams; }
    void SetAdsServerHelper(base::Ref<IAdsServerHelper> ads) { adsServerHelper = ads; }
    /// Stores the turn order and follows its round end, turn begin and turn complete.
    void SetTurnControllerHelper(base::Ref<ITurnControllerHelper> turns);
    /// The draws among the applicable offers; the stage's generator in a game.
    void SetRandom(base::Random* generator) { random = generator; }
    void Destroy();

    /// An offer's video reported its reward earned.
    void HandleVideoRewarded(base::Ref<IRewardVideoHelper> rewardedRewardVideoHelper);

    base::Ref<IRewardsManagerHelper> rewardsManager;
    base::Ref<ITurnControllerHelper> turnController;
    base::Ref<ITeamsHelper> teamsHelper;
    std::vector<base::Ref<IRewardVideoHelper>> rewardVideoHelpers;
    base::Ref<IAdsServerHelper> adsServerHelper;
    int WAIT_ROUNDS_MIN = 6;
    /// Round ends still to wait before the next offer; never below 0.
    int waitRounds = 6;

private:
    void HandleRoundEnd(const RoundEventArgs& args);
    void HandleTurnBegin(const TurnEventArgs& args);
    void HandleTurnComplete(const TurnEventArgs& args);
    bool IsPlayerTeam(int teamId);
    void HideAll();

    base::Random* random = nullptr;
    base::Random ownRandom;
};

}  // namespace varnholt::kestrane::core
