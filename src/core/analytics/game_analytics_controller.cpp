/*
 * Gathers two figures over a game, the targets destroyed by the selected unit and the average rank
 * of units that completed turns, and reports them when it ends. The setters subscribe to game,
 * turn and selection events. Selecting a unit starts counting its kills, turn completion records
 * its rank, and turn end lets it go, so completion has to arrive before the end for a rank to be
 * recorded.
 */
#include "core/analytics/game_analytics_controller.h"

#include <numeric>

#include "core/combat/i_unit_combat_helper.h"
#include "core/game_controller/i_game_controller_helper.h"
#include "core/input/i_player_input_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"
#include "core/unit/i_unit_helper.h"

namespace varnholt::kestrane::core {

void GameAnalyticsController::SetGameControllerHelper(base::Ref<IGameControllerHelper> helper) {
    // The old source is unsubscribed before it is replaced, while its handler tokens are still
    // held; otherwise it would go on calling this object.
    if (IGameControllerHelper* old = gameControllerHelper_.Get()) {
        old->OnGameStarted().Remove(gameStarted_);
        old->OnGameEnded().Remove(gameEnded_);
    }
    gameControllerHelper_ = std::move(helper);
    if (IGameControllerHelper* game = gameControllerHelper_.Get()) {
        gameStarted_ =
            game->OnGameStarted().Add([this](const GameEventArgs& args) { HandleGameStarted(args); });
        gameEnded_ = game->OnGameEnded().Add([this](const GameEventArgs& args) { HandleGameEnded(args); });
    }
}

void GameAnalyticsController::SetTurnControllerHelper(base::Ref<ITurnControllerHelper> helper) {
    if (ITurnControllerHelper* old = turnControllerHelper_.Get()) {
        old->OnTurnComplete().Remove(turnComplete_);
        old->OnTurnEnd().Remove(turnEnd_);
    }
    turnControllerHelper_ = std::move(helper);
    if (ITurnControllerHelper* turns = turnControllerHelper_.Get()) {
        turnComplete_ =
            turns->OnTurnComplete().Add([this](const TurnEventArgs& args) { HandleTurnComplete(args); });
        turnEnd_ = turns->OnTurnEnd().Add([this](const TurnEventArgs& args) { HandleTurnEnd(args); });
    }
}

void GameAnalyticsController::SetPlayerTeamHelper(base::Ref<IPlayerInputHelper> helper) {
    if (IPlayerInputHelper* old = playerTeamHelper_.Get())
        old->OnPlayerSelectedTeamUnit().Remove(unitSelected_);
    playerTeamHelper_ = std::move(helper);
    if (IPlayerInputHelper* input = playerTeamHelper_.Get())
        unitSelected_ = input->OnPlayerSelectedTeamUnit().Add(
            [this](base::Ref<IUnitHelper> unit) { HandleUnitSelected(std::move(unit)); });
}

// The handlers capture this object, so they have to be removed before it goes away. Setting each
// helper to null does that through the setters' own unsubscribe step.
void GameAnalyticsController::HandleDestroy() {
    ClearActiveUnit();
    SetGameControllerHelper(nullptr);
    SetTurnControllerHelper(nullptr);
    SetPlayerTeamHelper(nullptr);
}

float GameAnalyticsController::GetAverageUnitRank() const {
    // Guards the division: a game without recorded turns averages 0.
    if (gameUnitRanks_.empty())
        return 0;
    const float sum = std::accumulate(
        gameUnitRanks_.begin(), gameUnitRanks_.end(), 0.0f,
        [](float total, UnitRank rank) { return total + static_cast<float>(static_cast<int>(rank)); });
    return sum / static_cast<float>(gameUnitRanks_.size());
}

void GameAnalyticsController::HandleGameStarted(const GameEventArgs&) {
    // Each game counts afresh.
    unitsKilledCount_ = 0;
    gameUnitRanks_.clear();
    averageUnitRankValue_ = 0;
}

void GameAnalyticsController::HandleGameEnded(const GameEventArgs&) {
    IGameAnalyticsHelper* helper = gameAnalyticsHelper_.Get();
    if (!helper || !helper->Validate())
        return;
    averageUnitRankValue_ = GetAverageUnitRank();
    // The log takes the whole part only: ranks 1, 2 and 2 average about 1.67 and are logged as 1.
    helper->LogAverageUnitRank(static_cast<int>(averageUnitRankValue_));
    helper->LogUnitsKilledCount(unitsKilledCount_);
    GameAnalyticsData data;
    data.AverageUnitRank = averageUnitRankValue_;
    data.UnitsKilledCount = unitsKilledCount_;
    helper->HandleGameAnalyticsDoneEvent(data);
}

void GameAnalyticsController::HandleTurnComplete(const TurnEventArgs& args) {
    IPlayerInputHelper* input = playerTeamHelper_.Get();
    if (!input)
        return;
    activeTeam_ = input->GetActiveTeam();
    ITeamHelper* team = activeTeam_.Get();
    IUnitHelper* unit = activeUnit_.Get();
    // Only a turn of the input's active team counts, and only with a unit selected. Each such turn
    // adds an entry, so a unit used in three turns weighs three times in the average.
    if (team && unit && team->GetTeamId() == args.ActiveTeamId)
        gameUnitRanks_.push_back(static_cast<UnitRank>(unit->GetUnitRank()));
}

void GameAnalyticsController::HandleTurnEnd(const TurnEventArgs&) {
    ClearActiveUnit();
}

void GameAnalyticsController::HandleUnitSelected(base::Ref<IUnitHelper> unit) {
    // Dropping the previous subscription first keeps one at a time; selecting the same unit twice
    // would otherwise count each kill twice.
    ClearActiveUnit();
    activeUnit_ = std::move(unit);
    IUnitHelper* selected = activeUnit_.Get();
    if (!selected)
        return;
    // The combat helper is kept so that the handler is later removed from the very object it was
    // added to.
    activeCombat_ = selected->GetCombatHelper();
    if (IUnitCombatHelper* combat = activeCombat_.Get())
        targetDestroyed_ = combat->OnTargetDestroyed().Add([this] { ++unitsKilledCount_; });
}

// Can be called repeatedly: after the first call no combat helper is held, so nothing is removed
// twice.
void GameAnalyticsController::ClearActiveUnit() {
    if (IUnitCombatHelper* combat = activeCombat_.Get())
        combat->OnTargetDestroyed().Remove(targetDestroyed_);
    activeCombat_ = nullptr;
    activeUnit_ = nullptr;
}

}  // namespace varnholt::kestrane::core
