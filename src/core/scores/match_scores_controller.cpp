/*
 * Scores the player's team from what happens during a game: bases changing owner, targets
 * destroyed, own units lost, resources held and time taken. `Initialise` follows the game's start
 * and end; the start attaches the base, combat, spawn and unit watches and zeroes the counts. The
 * end detaches all but the unit watches and leaves the counts, so scores can still be read
 * afterwards. Each watch keeps the handler id it needs to be removed again.
 */
#include "core/scores/match_scores_controller.h"

#include <algorithm>
#include <cmath>

#include "core/bases/i_team_base_helper.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/combat/unit_combat_events.h"
#include "core/destruction/i_unit_destruct_helper.h"
#include "core/game_config/i_game_config_helper.h"
#include "core/game_controller/i_game_controller_helper.h"
#include "core/kestrane_exception.h"
#include "core/resources/i_resource_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/unit/i_unit_spawn_helper.h"

namespace varnholt::kestrane::core {

namespace {
// A count that costs the player: full marks at 0, nothing from 20 on.
double Losses(int count, double weight) {
    // The clamp comes before the weight, so a count above 20 gives 0 and never a negative score.
    // With weight 5, a count of 0 gives 25000 and 10 gives about 20581.
    return std::max(0.0, (1.0 - std::pow(count / 20.0, 2.5)) * 5000.0) * weight;
}
}  // namespace

MatchScoresController::~MatchScoresController() {
    Release();
}

// Rises towards 50000 with shrinking steps; one base gives about 11099. Zero is handled apart
// because the curve itself would give 50 there.
double MatchScoresController::BasesCapturedScore(int count) {
    return count == 0 ? 0.0 : (10000.0 - 9990.0 * std::exp(-0.25 * count)) * 5.0;
}

double MatchScoresController::BasesLostScore(int count) {
    return Losses(count, 5.0);
}

// Same shape with a ceiling of 30000: the first kill gives about 3528. The curve would give 3 for
// no kills, hence the separate zero.
double MatchScoresController::EnemyUnitsKilledScore(int count) {
    return count == 0 ? 0.0 : (10000.0 - 9999.0 * std::exp(-0.125 * count)) * 3.0;
}

double MatchScoresController::TeamUnitsKilledScore(int count) {
    return Losses(count, 3.0);
}

// Approaches 4500; a value of 100 gives about 2845.
double MatchScoresController::ResourceScore(int value) {
    return value == 0 ? 0.0 : (3000.0 - 2999.0 * std::exp(-0.01 * value)) * 1.5;
}

double MatchScoresController::GameTimeScore(double seconds, MapTypeId mapType) {
    double exponent = 0, limit = 0;
    switch (mapType) {
        case MapTypeId::Premium:
            exponent = 2.5;
            limit = 2400;
            break;
        case MapTypeId::Free:
            exponent = 1.8;
            limit = 1200;
            break;
        default:
            throw KestraneException("Ïnvalid map type.");
    }
    // Time 0 gives 10500 and the limit itself still gives 500. The score reaches 0 shortly after
    // it, at about 2447 seconds on a Premium map and 1233 on a Free one.
    return std::max(0.0, (1.0 - std::pow(seconds / limit, exponent)) * 10000.0 + 500.0);
}

void MatchScoresController::Initialise(base::Ref<IGameControllerHelper> game, base::Ref<ITeamsHelper> teams,
                                       base::Ref<IGameConfigHelper> config,
                                       base::Ref<UnitCombatEvents> combat) {
    // Must run before the members are replaced, because the stored ids belong to the old objects.
    Release();
    gameControllerHelper_ = std::move(game);
    teamsHelper_ = std::move(teams);
    gameConfigHelper_ = std::move(config);
    combatEvents_ = std::move(combat);
    if (!gameControllerHelper_)
        return;
    gameStarted_ = gameControllerHelper_->OnGameStarted().Add(
        [this](const GameEventArgs& args) { HandleGameStarted(args); });
    gameEnded_ = gameControllerHelper_->OnGameEnded().Add(
        [this](const GameEventArgs& args) { HandleGameEnded(args); });
}

// Unlike the end of a game, this also drops the unit watches. Their handlers capture this
// controller, so they must not outlive it.
void MatchScoresController::Release() {
    StopGameWatches();
    for (UnitWatch& watch : units_)
        if (watch.health)
            watch.health->OnDestruct().Remove(watch.id);
    units_.clear();
    if (gameControllerHelper_) {
        gameControllerHelper_->OnGameStarted().Remove(gameStarted_);
        gameControllerHelper_->OnGameEnded().Remove(gameEnded_);
    }
    gameControllerHelper_ = nullptr;
}

void MatchScoresController::Init() {
    playerStatistics_.clear();
    // `Increment` ignores a key that is not in the map, so nothing is counted until these four are
    // seeded.
    for (const char* key : {BasesCapturedKey, BasesLostKey, EnemyUnitsKilledKey, TeamUnitsKilledKey})
        playerStatistics_[key] = 0;
}

int MatchScoresController::Count(const std::string& key) const {
    auto it = playerStatistics_.find(key);
    return it == playerStatistics_.end() ? 0 : it->second;
}

void MatchScoresController::Increment(const std::string& key) {
    if (auto it = playerStatistics_.find(key); it != playerStatistics_.end())
        ++it->second;
}

// Returns -1 when there is no player team; the event handlers take a negative id as a reason to
// count nothing.
int MatchScoresController::PlayerTeamId() {
    base::Ref<ITeamHelper> team = teamsHelper_ ? teamsHelper_->GetPlayerTeam() : nullptr;
    return team ? team->GetTeamId() : -1;
}

// Reads the stock at the moment of the call, so the resource scores follow later changes. A
// missing team or resource counts as 0.
int MatchScoresController::ResourceValue(const std::string& name) {
    base::Ref<ITeamHelper> team = teamsHelper_ ? teamsHelper_->GetPlayerTeam() : nullptr;
    base::Ref<IResourceHelper> resource = team ? team->GetResource(name) : nullptr;
    return resource ? resource->GetValue() : 0;
}

int MatchScoresController::GetOilResources() {
    return ResourceValue("oil");
}

int MatchScoresController::GetProvisionsResources() {
    return ResourceValue("provisions");
}

int MatchScoresController::GetGameTimeSeconds() {
    return gameControllerHelper_ ? static_cast<int>(gameControllerHelper_->GetGameTime()) : 0;
}

// Uses the unrounded time, unlike `GetGameTimeSeconds`. Without a game config the map type is
// None, for which `GameTimeScore` throws, and `GetTotalScore` with it.
double MatchScoresController::GetGameTimeScore() {
    const double seconds = gameControllerHelper_ ? gameControllerHelper_->GetGameTime() : 0.0;
    return GameTimeScore(seconds, gameConfigHelper_ ? gameConfigHelper_->GetMapType() : MapTypeId::None);
}

double MatchScoresController::GetTotalScore() {
    return GetBasesCapturedScore() + GetBasesLostScore() + GetEnemyUnitsKilledScore() +
           GetTeamUnitsKilledScore() + GetOilResourcesScore() + GetProvisionsResourcesScore() +
           GetGameTimeScore();
}

void MatchScoresController::HandleGameStarted(const GameEventArgs&) {
    // A start that follows another without an end between them would otherwise leave two handlers
    // on each base and count its changes twice.
    StopGameWatches();
    if (teamsHelper_)
        for (base::Ref<ITeamBaseHelper>& base : teamsHelper_->GetBasesAll()) {
            if (!base)
                continue;
            const base::HandlerId id = base->OnBaseCaptured().Add(
                [this](int lastOwner, int owner) { HandleBaseOwnerChanged(lastOwner, owner); });
            bases_.push_back({base, id});
        }
    if (combatEvents_) {
        combatBegin_ = combatEvents_->OnCombatBegin.Add(
            [this](base::Ref<IUnitHelper> attacker, base::Ref<ITargetableHelper>) {
                HandleCombatBegin(attacker);
            });
        combatEnd_ = combatEvents_->OnCombatEnd.Add(
            [this](base::Ref<IUnitHelper> attacker, base::Ref<ITargetableHelper>) {
                HandleCombatEnd(attacker);
            });
    }
    if (base::Ref<ITeamHelper> team = teamsHelper_ ? teamsHelper_->GetPlayerTeam() : nullptr) {
        spawner_ = team->GetUnitSpawnHelper();
        if (spawner_)
            spawned_ =
                spawner_->OnSpawnComplete().Add([this](const SpawnEventArgs& args) { WatchUnit(args.Unit); });
        // Units already on the team are picked up here, later ones through the spawn event. One
        // that arrives by both ways is kept once by `WatchUnit`.
        for (base::Ref<IUnitHelper>& unit : team->GetTeamUnits())
            WatchUnit(unit);
    }
    Init();
}

void MatchScoresController::HandleGameEnded(const GameEventArgs&) {
    StopGameWatches();
}

void MatchScoresController::StopGameWatches() {
    for (BaseWatch& watch : bases_)
        if (watch.base)
            watch.base->OnBaseCaptured().Remove(watch.id);
    bases_.clear();
    if (combatEvents_) {
        combatEvents_->OnCombatBegin.Remove(combatBegin_);
        combatEvents_->OnCombatEnd.Remove(combatEnd_);
    }
    // A game can end in the middle of a combat, so attackers whose combat end never came are
    // released here.
    for (CombatWatch& watch : attackers_)
        if (watch.combat)
            watch.combat->OnTargetDestroyed().Remove(watch.id);
    attackers_.clear();
    if (spawner_)
        spawner_->OnSpawnComplete().Remove(spawned_);
    spawner_ = nullptr;
}

void MatchScoresController::WatchUnit(base::Ref<IUnitHelper> unit) {
    base::Ref<IDestructibleHelper> health =
        unit ? base::Ref<IDestructibleHelper>(unit->GetDestructHelper()) : nullptr;
    if (!health)
        return;
    std::erase_if(units_, [](const UnitWatch& w) { return !w.health; });
    // Unit watches survive `StopGameWatches`, so a unit may still be listed from an earlier start.
    for (const UnitWatch& watch : units_)
        if (watch.health == health)
            return;  // a unit is counted once, however it came to be watched
    IDestructibleHelper* watched = health.Get();
    const base::HandlerId id = health->OnDestruct().Add([this, watched](base::Ref<IDestructibleHelper>) {
        // The entry is looked up when the event fires: its id is not known until `Add` has
        // returned, and erasing other entries shifts positions. Unfollowing and erasing it before
        // the count keeps a repeated event from counting the unit twice.
        auto it = std::find_if(units_.begin(), units_.end(),
                               [watched](const UnitWatch& w) { return w.health.Get() == watched; });
        if (it == units_.end())
            return;
        watched->OnDestruct().Remove(it->id);
        units_.erase(it);
        HandleTeamUnitKilled();
    });
    units_.push_back({health, id});
}

void MatchScoresController::HandleBaseOwnerChanged(int lastOwner, int owner) {
    const int player = PlayerTeamId();
    if (player < 0)
        return;
    // With player team 1, a change from 2 to 1 is a capture and from 1 to 2 a loss; 1 to 1 and 2
    // to 3 count as neither.
    if (lastOwner == player && owner != player)
        HandleBaseLost();
    else if (lastOwner != player && owner == player)
        HandleBaseCaptured();
}

void MatchScoresController::HandleCombatBegin(base::Ref<IUnitHelper> attacker) {
    const int player = PlayerTeamId();
    if (!attacker || player < 0 || attacker->GetTeamId() != player)
        return;
    base::Ref<IUnitCombatHelper> combat = attacker->GetCombatHelper();
    if (!combat)
        return;
    // Followed from the begin of the attack to its end, so a target destroyed counts while a unit
    // of the player's team is the attacker.
    const base::HandlerId id = combat->OnTargetDestroyed().Add([this] { HandleEnemyUnitDestroyed(); });
    attackers_.push_back({combat, id});
}

void MatchScoresController::HandleCombatEnd(base::Ref<IUnitHelper> attacker) {
    base::Ref<IUnitCombatHelper> combat = attacker ? attacker->GetCombatHelper() : nullptr;
    if (!combat)
        return;
    auto it = std::find_if(attackers_.begin(), attackers_.end(),
                           [&combat](const CombatWatch& w) { return w.combat == combat; });
    // The team is not checked here: an attacker of another team was never listed, so the search
    // finds nothing.
    if (it == attackers_.end())
        return;
    combat->OnTargetDestroyed().Remove(it->id);
    attackers_.erase(it);
}

}  // namespace varnholt::kestrane::core
