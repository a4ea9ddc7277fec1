#pragma once
/// The rules of the result screen: at the game's end the win view for the player's
/// team, the lose view otherwise; and in a campaign, when the player's team is knocked
/// out while a video is ready and it still owns a base, a revive offer first. The team
/// is marked pending revival only while that offer is open, and the offer ends exactly
/// once: back in play, or the game ends with the lose view.

#include "base/ref.h"
#include "camera/i_camera_helper.h"
#include "core/adverts/i_ads_server_helper.h"
#include "core/game_config/i_game_config_helper.h"
#include "core/game_controller/i_game_controller_helper.h"
#include "core/results/i_game_result_view_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"

namespace varnholt::kestrane::core {

class ITeamHelper;

class GameResultViewController {
public:
    GameResultViewController() = default;
    GameResultViewController(const GameResultViewController&) = delete;
    GameResultViewController& operator=(const GameResultViewController&) = delete;
    ~GameResultViewController();

    void SetGameResultViewHelper(base::Ref<IGameResultViewHelper> view) { gameResultViewHelper = view; }
    void SetCameraHelper(base::Ref<::varnholt::core::ICameraHelper> camera) { cameraHelper = camera; }
    void SetTeamsHelper(base::Ref<ITeamsHelper> teams) { teamsHelper = teams; }
    void SetTurnControllerHelper(base::Ref<ITurnControllerHelper> turns) { turnControllerHelper = turns; }
    void SetAdsServerHelper(base::Ref<IAdsServerHelper> ads) { adsServerHelper = ads; }
    void SetGameConfigHelper(base::Ref<IGameConfigHelper> config) { gameConfigHelper = config; }
    /// Stores the game controller and follows its game start and end.
    void SetGameControllerHelper(base::Ref<IGameControllerHelper> controller);
    void Destroy();

    /// Offers the revive to the player's team, or fails the revival at once.
    void TryReviveRewardView();
    /// Ends the game and shows the lose view.
    void HandleRevivalFailed();
    /// A revive offer is open and not yet answered.
    bool IsRevivalPending() const { return revivalPending; }

    base::Ref<IGameResultViewHelper> gameResultViewHelper;
    base::Ref<::varnholt::core::ICameraHelper> cameraHelper;
    base::Ref<ITeamsHelper> teamsHelper;
    base::Ref<ITurnControllerHelper> turnControllerHelper;
    base::Ref<IGameControllerHelper> gameControllerHelper;
    base::Ref<IAdsServerHelper> adsServerHelper;
    base::Ref<IGameConfigHelper> gameConfigHelper;

private:
    void HandleGameStarted(const GameEventArgs& args);
    void HandleGameEnded(const GameEventArgs& args);
    void HandleTeamDeactivated(base::Ref<ITeamHelper> team);
    void HandleInterstitialComplete();
    void HandleCountdownComplete(bool countdownComplete);
    void HandleRewardApplied(bool rewardApplied);
    void SetPlayerCameraInput(bool enabled);
    void SetPendingRevival(bool pending);
    void Unfollow();

    base::Ref<ITeamHelper> followedTeam;
    bool revivalPending = false;
    /// Bumped for every offer, so that a late answer to an earlier one is ignored.
    int offerNumber = 0;
};

}  // namespace varnholt::kestrane::core
