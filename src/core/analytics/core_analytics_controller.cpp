/*
 * Passes a game's start and end on to the analytics helper, reading mode, rounds, time and winner
 * from the other helpers at the moment of the event and keeping no state of the game itself.
 */
#include "core/analytics/core_analytics_controller.h"

#include "core/game_controller/i_game_controller_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"

namespace varnholt::kestrane::core {

void CoreAnalyticsController::HandleGameStarted(const GameEventArgs& args,
                                                IGameControllerHelper& gameControllerHelper) {
    // Without a helper the event is dropped, not queued for later.
    if (!coreAnalyticsHelper_)
        return;
    coreAnalyticsHelper_->LogGameStartedEvent(args);
    coreAnalyticsHelper_->LogGameModeStartedEvent(args, gameControllerHelper.GetGameMode());
}

void CoreAnalyticsController::HandleGameEnded(const GameEventArgs& args, ITeamsHelper& teamsHelper,
                                              ITurnControllerHelper& turnControllerHelper,
                                              IGameControllerHelper& gameControllerHelper) {
    if (!coreAnalyticsHelper_)
        return;
    const base::Ref<ITeamHelper> winner = turnControllerHelper.GetWinningTeam();
    const base::Ref<ITeamHelper> player = teamsHelper.GetPlayerTeam();
    // Teams are compared by id, and both must exist: a game without a winner, or without a player
    // team, is reported as not won. Winner 2 against player team 1 gives false.
    const bool won = winner && player && winner->GetTeamId() == player->GetTeamId();
    coreAnalyticsHelper_->LogGameEndedEvent(args, teamsHelper.GetTeamCount(),
                                            turnControllerHelper.GetRoundsCompleted(),
                                            gameControllerHelper.GetGameTime(), won);
    coreAnalyticsHelper_->LogGameModeEndedEvent(args, gameControllerHelper.GetGameMode());
}

}  // namespace varnholt::kestrane::core
