/*
 * Drives a game from start to end: the turn order's event and destroyed units both lead to the
 * active mode's rules and then to the end check. The mode goes first because the check counts the
 * teams still active after it. Ending passes the winning team to the mode and then notifies the
 * component. The helpers must be set before the game is initialised or started.
 */
#include "core/game_controller/game_controller.h"

#include "core/game_controller/i_game_controller_helper.h"
#include "core/game_controller/i_game_mode_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"

namespace varnholt::kestrane::core {

GameController::~GameController() {
    if (turnControllerHelper_)
        turnControllerHelper_->OnTurnEnd().Remove(turnEndSubscription_);
}

void GameController::SetTurnControllerHelper(base::Ref<ITurnControllerHelper> helper) {
    // The old subscription goes first; otherwise a replaced turn order would still trigger the
    // end-of-turn check here.
    if (turnControllerHelper_)
        turnControllerHelper_->OnTurnEnd().Remove(turnEndSubscription_);
    turnControllerHelper_ = helper;
    if (turnControllerHelper_)
        turnEndSubscription_ = turnControllerHelper_->OnTurnEnd().Add(
            *this, [this](const TurnEventArgs& args) { HandleTurnEnd(args); });
}

void GameController::Update(float deltaTimeSeconds) {
    if (gameIsRunning_)
        gameTimeSeconds_ += deltaTimeSeconds;
}

void GameController::InitGameMode() {
    const GameModeId wanted = gameControllerHelper_->GetGameMode();
    for (const auto& mode : allGameModeHelpers_) {
        if (mode && mode->GetGameModeId() == wanted) {
            activeGameModeHelper_ = mode;
            mode->Init();
            return;
        }
    }
}

void GameController::StartGame() {
    if (gameIsRunning_)
        return;
    gameTimeSeconds_ = 0;
    gameIsRunning_ = true;
    gameControllerHelper_->HandleGameStart();
}

void GameController::EndGame() {
    // Without a mode for the configured game mode the game still ends with its events;
    // following the absent mode would abandon the turn in the middle.
    if (activeGameModeHelper_)
        activeGameModeHelper_->HandleGameEnded(turnControllerHelper_->GetWinningTeam());
    // The running flag falls only after both notifications, so code called from them still sees a
    // running game.
    gameControllerHelper_->HandleGameEnded();
    gameIsRunning_ = false;
}

void GameController::ValidateActiveMode() {
    if (activeGameModeHelper_)
        activeGameModeHelper_->ValidateGameConditions();
}

void GameController::HandleTurnEnd(const TurnEventArgs&) {
    ValidateActiveMode();
    // A tutorial still has its mode's rules applied at turn end, but the turn does not end the
    // game.
    if (gameControllerHelper_->GetGameMode() != GameModeId::Tutorial && gameIsRunning_)
        CheckForEndGame();
}

void GameController::HandleUnitDestroyed() {
    ValidateActiveMode();
    CheckForEndGame();
}

void GameController::CheckForEndGame() {
    if (!gameIsRunning_)
        return;
    base::Ref<ITeamHelper> player = teamsController_->GetPlayerTeam();
    const int active = teamsController_->GetActiveTeamCount();
    // With three active teams the game goes on while the player's is among them and ends once it
    // is out. Without a player team, or with a revival pending, this check ends nothing.
    if (player && !player->GetPendingTeamRevival() && (active <= 1 || !player->IsActiveInGame()))
        EndGame();
}

void GameController::VerifyGameRevivalResult(bool result) {
    if (!result)
        EndGame();
}

}  // namespace varnholt::kestrane::core
