#pragma once
/// The match score of the local player's game: bases captured and lost, enemy units
/// destroyed, own units lost, the oil and provisions left and the game time. Each of
/// the seven parts is a bounded function of its count that saturates; the total is
/// their sum. The counts run from the game's start to its end and stay readable for
/// the result screens; the total is what the leaderboards receive.

#include <map>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "core/game_config/map_type_id.h"

namespace varnholt::kestrane::core {

class ICombatManagerHelper;
class IDestructibleHelper;
class IGameConfigHelper;
class IGameControllerHelper;
class ITargetableHelper;
class ITeamBaseHelper;
class ITeamsHelper;
class IUnitCombatHelper;
class IUnitHelper;
class IUnitSpawnHelper;
struct GameEventArgs;
struct SpawnEventArgs;
struct UnitCombatEvents;

class MatchScoresController {
public:
    static constexpr const char* BasesCapturedKey = "BasesCaptured";
    static constexpr const char* BasesLostKey = "BasesLost";
    static constexpr const char* EnemyUnitsKilledKey = "EnemyUnitsKilled";
    static constexpr const char* TeamUnitsKilledKey = "TeamUnitsKilled";

    MatchScoresController() = default;
    MatchScoresController(const MatchScoresController&) = delete;
    MatchScoresController& operator=(const MatchScoresController&) = delete;
    ~MatchScoresController();

    // The parts' functions of their counts (resources are values, time is seconds).
    static double BasesCapturedScore(int count);
    static double BasesLostScore(int count);
    static double EnemyUnitsKilledScore(int count);
    static double TeamUnitsKilledScore(int count);
    static double ResourceScore(int value);
    /// Raises "Ïnvalid map type." for a map that is neither free nor premium.
    static double GameTimeScore(double seconds, MapTypeId mapType);

    /// Hands over the peers and subscribes to the game's start and end. `teams` names
    /// the player's team and the bases; `combat` is the stage's shared combat events.
    void Initialise(base::Ref<IGameControllerHelper> game, base::Ref<ITeamsHelper> teams,
                    base::Ref<IGameConfigHelper> config, base::Ref<UnitCombatEvents> combat);
    /// Drops every subscription.
    void Release();

    /// Kept for whoever asks; the counts do not depend on it.
    void SetCombatManagerHelper(base::Ref<ICombatManagerHelper> value) {
        combatManagerHelper_ = std::move(value);
    }
    base::Ref<ICombatManagerHelper> GetCombatManagerHelper() const { return combatManagerHelper_; }

    /// Clears the counts and sets the four keys to 0.
    void Init();

    int GetBasesCaptured() const { return Count(BasesCapturedKey); }
    int GetBasesLost() const { return Count(BasesLostKey); }
    int GetEnemyUnitsKilled() const { return Count(EnemyUnitsKilledKey); }
    int GetTeamUnitsKilled() const { return Count(TeamUnitsKilledKey); }
    /// The player team's current values; 0 without the team or the resource.
    int GetOilResources();
    int GetProvisionsResources();
    /// The game time truncated to whole seconds.
    int GetGameTimeSeconds();

    double GetBasesCapturedScore() const { return BasesCapturedScore(GetBasesCaptured()); }
    double GetBasesLostScore() const { return BasesLostScore(GetBasesLost()); }
    double GetEnemyUnitsKilledScore() const { return EnemyUnitsKilledScore(GetEnemyUnitsKilled()); }
    double GetTeamUnitsKilledScore() const { return TeamUnitsKilledScore(GetTeamUnitsKilled()); }
    double GetOilResourcesScore() { return ResourceScore(GetOilResources()); }
    double GetProvisionsResourcesScore() { return ResourceScore(GetProvisionsResources()); }
    double GetGameTimeScore();
    /// The seven parts added in the order above.
    double GetTotalScore();

    // Each adds 1 to its count once Init has set the keys.
    void HandleBaseCaptured() { Increment(BasesCapturedKey); }
    void HandleBaseLost() { Increment(BasesLostKey); }
    void HandleEnemyUnitDestroyed() { Increment(EnemyUnitsKilledKey); }
    void HandleTeamUnitKilled() { Increment(TeamUnitsKilledKey); }

    void HandleGameStarted(const GameEventArgs& args);
    void HandleGameEnded(const GameEventArgs& args);

private:
    struct BaseWatch {
        base::Ref<ITeamBaseHelper> base;
        base::HandlerId id;
    };
    struct UnitWatch {
        base::Ref<IDestructibleHelper> health;
        base::HandlerId id;
    };
    struct CombatWatch {
        base::Ref<IUnitCombatHelper> combat;
        base::HandlerId id;
    };

    int Count(const std::string& key) const;
    void Increment(const std::string& key);
    int PlayerTeamId();
    int ResourceValue(const std::string& name);
    void WatchUnit(base::Ref<IUnitHelper> unit);
    void HandleBaseOwnerChanged(int lastOwner, int owner);
    void HandleCombatBegin(base::Ref<IUnitHelper> attacker);
    void HandleCombatEnd(base::Ref<IUnitHelper> attacker);
    void StopGameWatches();

    std::map<std::string, int> playerStatistics_;
    base::Ref<IGameControllerHelper> gameControllerHelper_;
    base::Ref<ITeamsHelper> teamsHelper_;
    base::Ref<IGameConfigHelper> gameConfigHelper_;
    base::Ref<ICombatManagerHelper> combatManagerHelper_;
    base::Ref<UnitCombatEvents> combatEvents_;

    base::HandlerId gameStarted_{}, gameEnded_{}, combatBegin_{}, combatEnd_{}, spawned_{};
    base::Ref<IUnitSpawnHelper> spawner_;
    std::vector<BaseWatch> bases_;
    std::vector<UnitWatch> units_;
    std::vector<CombatWatch> attackers_;
};

}  // namespace varnholt::kestrane::core
