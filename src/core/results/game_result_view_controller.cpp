/*
 * Chooses the result screen and runs the offer to revive the player's beaten campaign team. A game
 * start makes it follow that team; the team's deactivation turns camera input off and, if a reward
 * video is ready, opens the offer. The two callbacks settle the offer, and the outcome goes to the
 * game controller through VerifyGameRevivalResult. The pending flag and the offer number keep late
 * or repeated answers from counting.
 */
#include "core/results/game_result_view_controller.h"

#include "core/game_config/game_type_id.h"
#include "core/input/i_player_camera_input_helper.h"
#include "core/input/player_camera_input.h"
#include "core/teams/i_team_helper.h"

namespace varnholt::kestrane::core {

GameResultViewController::~GameResultViewController() {
    // Adds nothing if Destroy was called earlier, since both followed references are empty by
    // then.
    Destroy();
}

void GameResultViewController::SetGameControllerHelper(base::Ref<IGameControllerHelper> controller) {
    // Handlers leave the old controller before the new one is stored; passing null therefore just
    // unsubscribes, which is how Destroy uses it.
    if (gameControllerHelper) {
        gameControllerHelper->OnGameStarted().Remove(this, &GameResultViewController::HandleGameStarted);
        gameControllerHelper->OnGameEnded().Remove(this, &GameResultViewController::HandleGameEnded);
    }
    gameControllerHelper = controller;
    if (gameControllerHelper) {
        gameControllerHelper->OnGameStarted().Add(this, &GameResultViewController::HandleGameStarted);
        gameControllerHelper->OnGameEnded().Add(this, &GameResultViewController::HandleGameEnded);
    }
}

void GameResultViewController::Destroy() {
    SetGameControllerHelper(nullptr);
    Unfollow();
}

void GameResultViewController::Unfollow() {
    // The handler is removed from the stored team, not from whichever team the teams helper
    // returns now.
    if (followedTeam)
        followedTeam->OnTeamDeactivated().Remove(this, &GameResultViewController::HandleTeamDeactivated);
    followedTeam = nullptr;
}

void GameResultViewController::HandleGameStarted(const GameEventArgs&) {
    // The last game may have ended with the player's team still active and followed, so that team
    // is dropped first.
    Unfollow();
    base::Ref<ITeamHelper> player = teamsHelper ? teamsHelper->GetPlayerTeam() : nullptr;
    if (!player)
        return;
    followedTeam = player;
    followedTeam->OnTeamDeactivated().Add(this, &GameResultViewController::HandleTeamDeactivated);
}

void GameResultViewController::HandleTeamDeactivated(base::Ref<ITeamHelper>) {
    SetPlayerCameraInput(false);
    base::Ref<ITeamHelper> player = teamsHelper ? teamsHelper->GetPlayerTeam() : nullptr;
    // One revive at most through this path: the handler leaves before anything else.
    Unfollow();
    if (!player)
        return;
    // If a condition fails, no screen opens here; HandleGameEnded shows the result.
    if (gameConfigHelper && gameConfigHelper->GetGameMode() == GameModeId::Campaign && adsServerHelper &&
        adsServerHelper->RewardVideoIsReady())
        TryReviveRewardView();
}

void GameResultViewController::TryReviveRewardView() {
    base::Ref<ITeamHelper> player = teamsHelper ? teamsHelper->GetPlayerTeam() : nullptr;
    if (!player)
        return;
    // A team without bases gets no offer. Failing at once still gives the game controller its
    // answer.
    if (teamsHelper->GetTeamBases(player->GetTeamId()).empty() || !gameResultViewHelper) {
        HandleRevivalFailed();
        return;
    }
    // The team waits for the answer only while the offer is open; the flag is set before
    // the offer opens so that the turn order and the end check hold from its first frame.
    ++offerNumber;
    // Each callback keeps its own copy. If offer 1 answers after offer 2 has opened, 1 differs
    // from 2 and the answer is dropped.
    int number = offerNumber;
    SetPendingRevival(true);
    bool shown = gameResultViewHelper->ShowReviveRewardView(
        [this, number](bool complete) {
            if (number == offerNumber)
                HandleCountdownComplete(complete);
        },
        [this, number](bool applied) {
            if (number == offerNumber)
                HandleRewardApplied(applied);
        });
    // A callback may already have settled the offer inside the call above; the flag is then down
    // and the failure is not reported twice.
    if (!shown && revivalPending)
        HandleRevivalFailed();
}

void GameResultViewController::HandleCountdownComplete(bool countdownComplete) {
    // A countdown that reports false changes nothing, and the offer stays open.
    if (countdownComplete && revivalPending)
        HandleRevivalFailed();
}

void GameResultViewController::HandleRewardApplied(bool rewardApplied) {
    // A reward arriving after the countdown has failed the offer has no effect.
    if (!revivalPending)
        return;
    if (!rewardApplied) {
        HandleRevivalFailed();
        return;
    }
    // Cleared before the game controller is told, so its check finds the player's team no longer
    // marked as waiting.
    SetPendingRevival(false);
    if (gameControllerHelper)
        gameControllerHelper->VerifyGameRevivalResult(true);
    // Undoes the switch-off made at deactivation; a failed revival leaves camera input off.
    SetPlayerCameraInput(true);
}

void GameResultViewController::HandleRevivalFailed() {
    // Also reached when no offer was opened; the flag is then already down.
    SetPendingRevival(false);
    if (gameControllerHelper)
        gameControllerHelper->VerifyGameRevivalResult(false);
    if (gameResultViewHelper)
        gameResultViewHelper->ShowGameResultLoseView();
}

void GameResultViewController::HandleGameEnded(const GameEventArgs&) {
    if (!gameResultViewHelper)
        return;
    base::Ref<ITeamHelper> winner = turnControllerHelper ? turnControllerHelper->GetWinningTeam() : nullptr;
    base::Ref<ITeamHelper> player = teamsHelper ? teamsHelper->GetPlayerTeam() : nullptr;
    // With no winner, or no player team, the lose view is shown.
    if (winner && player && winner->GetTeamId() == player->GetTeamId())
        gameResultViewHelper->ShowGameResultWinView();
    else
        gameResultViewHelper->ShowGameResultLoseView();
}

void GameResultViewController::HandleInterstitialComplete() {
    if (gameResultViewHelper)
        gameResultViewHelper->HandleLoadMainMenu();
}

// The call below is fully qualified to reach the free function; the bare name would find this
// method instead.
void GameResultViewController::SetPlayerCameraInput(bool enabled) {
    ::varnholt::kestrane::core::SetPlayerCameraInput(cameraHelper.Get(), enabled);
}

void GameResultViewController::SetPendingRevival(bool pending) {
    // Stored even when there is no player team to mark, because the callbacks test this flag and
    // not the team's.
    revivalPending = pending;
    base::Ref<ITeamHelper> player = teamsHelper ? teamsHelper->GetPlayerTeam() : nullptr;
    if (player)
        player->SetPendingTeamRevival(pending);
}

}  // namespace varnholt::kestrane::core
