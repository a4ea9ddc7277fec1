/*
 * Paces the video offers from three turn events. Round ends count `waitRounds` down, a turn begin
 * of the player's team may show one offer, and that team's turn complete hides them all. Showing
 * an offer and granting its reward both set the count back to the full wait.
 */
#include "core/results/rewards_manager_controller.h"

#include "core/teams/i_team_helper.h"

namespace varnholt::kestrane::core {

RewardsManagerController::~RewardsManagerController() {
    Destroy();
}

void RewardsManagerController::SetTurnControllerHelper(base::Ref<ITurnControllerHelper> turns) {
    // Unfollowing the old turn order first means that setting the same one twice does not register
    // the handlers twice.
    if (turnController) {
        turnController->OnRoundEnd().Remove(this, &RewardsManagerController::HandleRoundEnd);
        turnController->OnTurnBegin().Remove(this, &RewardsManagerController::HandleTurnBegin);
        turnController->OnTurnComplete().Remove(this, &RewardsManagerController::HandleTurnComplete);
    }
    turnController = turns;
    if (turnController) {
        turnController->OnRoundEnd().Add(this, &RewardsManagerController::HandleRoundEnd);
        turnController->OnTurnBegin().Add(this, &RewardsManagerController::HandleTurnBegin);
        turnController->OnTurnComplete().Add(this, &RewardsManagerController::HandleTurnComplete);
    }
}

void RewardsManagerController::Destroy() {
    // Passing null only unfollows, so calling this again, as the destructor may, does nothing
    // more.
    SetTurnControllerHelper(nullptr);
}

void RewardsManagerController::HandleVideoRewarded(base::Ref<IRewardVideoHelper> rewardedRewardVideoHelper) {
    if (rewardedRewardVideoHelper)
        rewardedRewardVideoHelper->ApplyReward();
    HideAll();
    waitRounds = WAIT_ROUNDS_MIN;
}

void RewardsManagerController::HandleRoundEnd(const RoundEventArgs&) {
    if (waitRounds > 0)
        --waitRounds;
}

void RewardsManagerController::HandleTurnBegin(const TurnEventArgs& args) {
    // The count stays at 0 when no video is ready or no offer applies, so the next turn of the
    // player's team tries again instead of waiting another six rounds.
    if (!IsPlayerTeam(args.ActiveTeamId) || waitRounds != 0)
        return;
    if (!adsServerHelper || !adsServerHelper->RewardVideoIsReady())
        return;
    // Every offer refreshes its candidate, whether it is drawn or not.
    std::vector<base::Ref<IRewardVideoHelper>> candidates;
    for (auto& offer : rewardVideoHelpers) {
        if (offer && offer->Validate())
            candidates.push_back(offer);
    }
    if (candidates.empty())
        return;
    base::Random& generator = random ? *random : ownRandom;
    // Each applicable offer has the same chance, the last one included.
    int index = generator.Range(0, static_cast<int>(candidates.size()));
    candidates[static_cast<std::size_t>(index)]->ShowRewardVideoView();
    // The wait restarts on showing, so an ignored offer costs the full wait too. A reward earned
    // later starts it afresh.
    waitRounds = WAIT_ROUNDS_MIN;
}

void RewardsManagerController::HandleTurnComplete(const TurnEventArgs& args) {
    if (!IsPlayerTeam(args.ActiveTeamId))
        return;
    HideAll();
    // Requested now so that a video has time to load before a later turn begin checks for it.
    if (adsServerHelper && !adsServerHelper->RewardVideoIsReady())
        adsServerHelper->RequestRewardVideo({});
}

bool RewardsManagerController::IsPlayerTeam(int teamId) {
    if (!teamsHelper)
        return false;
    base::Ref<ITeamHelper> player = teamsHelper->GetPlayerTeam();
    return player && player->GetTeamId() == teamId;
}

void RewardsManagerController::HideAll() {
    for (auto& offer : rewardVideoHelpers) {
        if (offer)
            offer->HideRewardVideoView();
    }
}

}  // namespace varnholt::kestrane::core
