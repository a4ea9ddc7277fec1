#pragma once
/// The turn order of a game: up to four teams in the slots 0 to 3 take turns in slot
/// order, a round is counted each time the order wraps from slot 3 to slot 0, a team
/// that is out or an empty slot is passed over, and the last team left active is the
/// winner. It raises nothing itself: every event is asked of the turn controller
/// component (`ITurnControllerHelper`), which raises it only for the active team.
///
/// While the game is not running, or while the local player's team has a revival offer
/// open, the search for the next team answers -1 and no turn begins.
///
/// The round-end test compares the id of the team that has just played with the number
/// of active teams minus one, not with the highest occupied slot: with teams in slots
/// 2 and 3 every turn ends a round, while the round count grows only at the wrap.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/game_config/player_type_id.h"

namespace varnholt::kestrane::core {

class IGameControllerHelper;
class ITeamBaseHelper;
class ITeamHelper;
class ITeamsHelper;
class ITurnControllerHelper;
class IUnitHelper;

class TurnController {
public:
    static constexpr int kTeamSlots = 4;

    void SetTurnControllerHelper(base::Ref<ITurnControllerHelper> helper) { turnControllerHelper_ = helper; }
    void SetTeamsControllerHelper(base::Ref<ITeamsHelper> helper) { teamsHelper_ = helper; }
    void SetGameControllerHelper(base::Ref<IGameControllerHelper> helper) { gameController_ = helper; }

    /// The active team, set without events.
    int GetActiveTeamId() const { return activeTeamId_; }
    void SetActiveTeamId(int teamId) { activeTeamId_ = teamId; }

    /// Empties the slots and fills them from `teams`; `playerTypes` is indexed by team
    /// id. A team of player type None is skipped and its slot stays empty. A team whose
    /// id has no entry in `playerTypes` raises "Invalid Team Id." (the teams before it
    /// stay created).
    void CreateTeams(std::span<const base::Ref<ITeamHelper>> teams,
                     std::span<const PlayerTypeId> playerTypes);
    void AddTeam(base::Ref<ITeamHelper> team);

    /// The first active team from slot 0 begins.
    void InitTurn();
    void TurnComplete();
    /// Pre-end and end of the active team's turn, possibly the round end, then the
    /// next active team begins.
    void NextTurn();
    /// As NextTurn, but `teamId` begins whether or not it is still in the game.
    void SetNextTurn(int teamId);
    /// Makes a team active without any event.
    void Restart(int teamId) { activeTeamId_ = teamId; }
    /// The next active slot after the active one, counting a round at each wrap; -1
    /// while the game is not running or a revival offer is open. Raises "No active
    /// teams left in the game." when the game runs and no team is active.
    int GetNextActiveTeam();

    int GetLastActiveTeam() const { return lastActiveTeam_; }
    int GetRoundsCompleted() const { return roundsCompleted_; }
    base::Ref<ITeamHelper> GetWinningTeam() const { return winningTeam_; }
    int GetPlayerTeamId() const { return playerTeamId_; }
    /// -1 stands for the first team of the list.
    void SetPlayerTeamId(int teamId) { playerTeamId_ = teamId; }

    /// Takes the first team with that id out of the game; when one team alone is then
    /// active, it becomes the winning team. An unknown id changes nothing.
    void DeactivateTeam(int teamId);

    /// The first team of the list with that id.
    std::optional<base::Ref<ITeamHelper>> TryGetTeam(int teamId) const;
    /// The same; empty when none.
    base::Ref<ITeamHelper> GetTeam(int teamId) const;
    /// A copy of the list, in creation order.
    std::vector<base::Ref<ITeamHelper>> GetTeams() const;
    base::Ref<ITeamHelper> GetHumanTeam() const;
    /// Slots holding a team.
    int GetTeamCount() const;
    /// Slots holding a team that is still in the game.
    int GetActiveTeamCount() const;
    int GetAITeamCount() const;
    int GetHumanTeamCount() const;

    std::vector<base::Ref<ITeamBaseHelper>> GetTeamBases(int teamId) const;
    /// Neutral bases (owner -1) included.
    std::vector<base::Ref<ITeamBaseHelper>> GetEnemyBases(int teamId) const;
    int GetTeamBaseCount(int teamId) const;
    std::vector<base::Ref<IUnitHelper>> GetTeamUnits(int teamId) const;
    std::vector<base::Ref<IUnitHelper>> GetEnemyUnits(int teamId) const;
    std::vector<base::Ref<IUnitHelper>> GetUnitsAll() const;
    /// The units of that exact name (case-sensitive) of the team; none for an id that
    /// names no team.
    std::vector<base::Ref<IUnitHelper>> GetTeamUnitsType(const std::string& unitName, int teamId) const;

private:
    int CountTeams(bool activeOnly, std::optional<PlayerTypeId> type) const;
    void TrySetWinningTeam();

    base::Ref<ITurnControllerHelper> turnControllerHelper_;
    base::Ref<ITeamsHelper> teamsHelper_;
    base::Ref<IGameControllerHelper> gameController_;
    std::vector<base::Ref<ITeamHelper>> allTeams_;
    int playerTeamId_ = -1;
    int roundsCompleted_ = 0;
    int activeTeamId_ = -1;
    base::Ref<ITeamHelper> winningTeam_;
    int lastActiveTeam_ = -1;
};

}  // namespace varnholt::kestrane::core
