#pragma once
/// The per-game statistics of the player's play. It follows the unit the player selected
/// last and counts the targets that unit destroys (a new selection moves the count over
/// to the new unit); at each completed turn of the team the player input serves it notes
/// that unit's rank; a turn's end clears the selection. A game's start resets the
/// figures; its end, when the helper validates it, logs the average rank (as a whole
/// number) and the kill count and reports both as `GameAnalyticsData`.
///
/// The setters subscribe to the peers' events; `HandleDestroy` unsubscribes from all.

#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "core/analytics/i_game_analytics_helper.h"
#include "core/game_controller/game_event_args.h"
#include "core/turn_controller/turn_event_args.h"
#include "core/unit/unit_rank.h"

namespace varnholt::kestrane::core {

class IGameControllerHelper;
class IPlayerInputHelper;
class ITeamHelper;
class ITurnControllerHelper;
class IUnitCombatHelper;
class IUnitHelper;

class GameAnalyticsController {
public:
    GameAnalyticsController() = default;
    GameAnalyticsController(const GameAnalyticsController&) = delete;
    GameAnalyticsController& operator=(const GameAnalyticsController&) = delete;
    ~GameAnalyticsController() { HandleDestroy(); }

    void SetGameAnalyticsHelper(base::Ref<IGameAnalyticsHelper> helper) {
        gameAnalyticsHelper_ = std::move(helper);
    }
    void SetGameControllerHelper(base::Ref<IGameControllerHelper> helper);
    void SetTurnControllerHelper(base::Ref<ITurnControllerHelper> helper);
    void SetPlayerTeamHelper(base::Ref<IPlayerInputHelper> helper);
    void HandleDestroy();

    int GetUnitsKilledCount() const { return unitsKilledCount_; }
    /// The mean of the ranks noted so far; 0 before any.
    float GetAverageUnitRank() const;
    const std::vector<UnitRank>& GetGameUnitRanks() const { return gameUnitRanks_; }

private:
    void HandleGameStarted(const GameEventArgs& args);
    void HandleGameEnded(const GameEventArgs& args);
    void HandleTurnComplete(const TurnEventArgs& args);
    void HandleTurnEnd(const TurnEventArgs& args);
    void HandleUnitSelected(base::Ref<IUnitHelper> unit);
    /// Stops counting for the selected unit and forgets it.
    void ClearActiveUnit();

    base::Ref<IGameAnalyticsHelper> gameAnalyticsHelper_;
    base::Ref<IGameControllerHelper> gameControllerHelper_;
    base::Ref<ITurnControllerHelper> turnControllerHelper_;
    base::Ref<IPlayerInputHelper> playerTeamHelper_;
    base::Ref<IUnitHelper> activeUnit_;
    base::Ref<ITeamHelper> activeTeam_;
    /// The selected unit's combat part, whose kills are counted.
    base::Ref<IUnitCombatHelper> activeCombat_;
    std::vector<UnitRank> gameUnitRanks_;
    float averageUnitRankValue_ = 0;
    int unitsKilledCount_ = 0;

    base::HandlerId gameStarted_{}, gameEnded_{}, turnComplete_{}, turnEnd_{}, unitSelected_{},
        targetDestroyed_{};
};

}  // namespace varnholt::kestrane::core
