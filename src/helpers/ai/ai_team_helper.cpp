/*
 * Answers the AI's questions about one team by passing them to the turn controller, the game
 * manager and the components beside it. StartDecisionTree clears the last run and evaluates the
 * tree, which hands its choices back through AddPendingAction; GetPendingAction then picks one of
 * them. The turn controller is found at Awake and looked for again when a game is created, and its
 * turn end drops the cached unit lists. Where a helper is absent, the list queries answer with an
 * empty list.
 */
#include "helpers/ai/ai_team_helper.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "core/ai/i_ai_action.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_ai_utils_helper.h"
#include "core/ai/i_cover_navigator_helper.h"
#include "core/deployment/i_deployment_manager_helper.h"
#include "core/resources/i_resource_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_spawn_effect_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"
#include "helpers/ai/decision_tree.h"
#include "helpers/ai/team_ai_turn_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/obstacles/obstacle_manager_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/world/object.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

const bool registered = ::stage::RegisterComponent<AITeamHelper>("AITeamHelper");

// Being marked as not returning lets GetLog and GetResourceHelper call this without a return
// statement of their own.
[[noreturn]] void NotImplemented(const char* operation) {
    throw std::logic_error(std::string("AITeamHelper::") + operation + " is not implemented");
}

bool IsSpawning(const base::Ref<IUnitHelper>& unit) {
    // An absent unit counts as not spawning, so callers that must leave out empty refs test for
    // them separately.
    base::Ref<ISpawnEffectHelper> effect = unit ? unit->GetSpawnEffectHelper() : nullptr;
    return effect && effect->IsSpawning();
}

}  // namespace

void AITeamHelper::Describe(::stage::Schema<AITeamHelper>& schema) {
    schema.Field("decisionTree", &AITeamHelper::decisionTree_);
}

void AITeamHelper::Awake() {
    aiTeamTurnHelper_ = GetComponent<TeamAITurnHelper>();
    if (GameManagerHelper* manager = GameManagerHelper::Instance(GetStage())) {
        gameManagerHelper_ = manager;
        // Online the room's turn order may only arrive with the game.
        gameCreatedSubscription_ = manager->OnGameCreated.Add([this] { AttachToTurns(); });
    }
    // Attaching at once covers a turn controller that already exists. The later call from
    // OnGameCreated is harmless when it finds the same one, because AttachToTurns then returns
    // early.
    AttachToTurns();
}

void AITeamHelper::OnDestroy() {
    if (GameManagerHelper* manager = gameManagerHelper_.Get())
        manager->OnGameCreated.Remove(gameCreatedSubscription_);
    if (TurnControllerHelper* turns = turnControllerHelper_.Get())
        turns->OnTurnEnd().Remove(this, &AITeamHelper::HandleTurnEnd);
}

void AITeamHelper::AttachToTurns() {
    TurnControllerHelper* turns =
        gameManagerHelper_ ? gameManagerHelper_->GetTurnControllerHelper() : nullptr;
    // The game manager's controller takes precedence; the stage is searched only when there is no
    // manager or it has none.
    if (!turns)
        turns = GetStage().FindObjectOfType<TurnControllerHelper>(true);
    // Without the comparison a second call would add the turn-end handler to the same controller
    // twice. When nothing is found, the current controller and its subscription stay as they are.
    if (!turns || turns == turnControllerHelper_.Get())
        return;
    // The old handler has to go before the ref is overwritten, since OnDestroy removes it only
    // from the controller held at that time.
    if (TurnControllerHelper* old = turnControllerHelper_.Get())
        old->OnTurnEnd().Remove(this, &AITeamHelper::HandleTurnEnd);
    turnControllerHelper_ = turns;
    turns->OnTurnEnd().Add(this, &AITeamHelper::HandleTurnEnd);
}

void AITeamHelper::HandleTurnEnd(const TurnEventArgs&) {
    // Both lists go together because the AI units are derived from the team's units; dropping only
    // the first would rebuild it from old data.
    aiTeamUnits_.reset();
    teamUnits_.reset();
}

void AITeamHelper::AddPendingAction(base::Ref<IAIAction> action) {
    pendingActions_.push_back(std::move(action));
}

AILogger& AITeamHelper::GetLog() {
    NotImplemented("GetLog");
}

void AITeamHelper::StartDecisionTree() {
    // Clearing comes before the tree check, so even a failed start leaves no actions of an earlier
    // run to be picked up.
    pendingActions_.clear();
    log_.Clear();
    if (!decisionTree_)
        throw std::runtime_error(Owner().Path() + ": the AI team has no decision tree.");
    // The log is passed along as an argument because asking this owner for it through GetLog
    // raises.
    decisionTree_->StartDecision(base::Ref<ITreeOwner>(this), log_);
}

base::Ref<IAIAction> AITeamHelper::GetPendingAction() {
    // Empty refs must go first, since the comparison below dereferences both sides.
    std::erase_if(pendingActions_, [](const auto& action) { return !action; });
    // The lowest number wins, and among equals the one added first: priorities 3, 1, 1 give the
    // second entry. The chosen action stays in the list, so asking again gives the same answer
    // until the list changes.
    auto best =
        std::min_element(pendingActions_.begin(), pendingActions_.end(),
                         [](const auto& a, const auto& b) { return a->GetPriority() < b->GetPriority(); });
    return best == pendingActions_.end() ? nullptr : *best;
}

base::Ref<IAIUtilsHelper> AITeamHelper::GetAIUtilsHelper() {
    return GetComponent<IAIUtilsHelper>();
}

base::Ref<ITeamHelper> AITeamHelper::GetTeam() {
    return GetComponentInParent<ITeamHelper>(true);
}

int AITeamHelper::TeamId() {
    base::Ref<ITeamHelper> team = GetTeam();
    if (!team)
        throw std::runtime_error(Owner().Path() + ": the AI team is on no team's object.");
    return team->GetTeamId();
}

std::vector<base::Ref<IUnitHelper>> AITeamHelper::GetTeamUnitsAll() {
    // The optional tells a list not yet fetched from one that was fetched and is empty, so a team
    // without units is not looked up again on each call. Units that are still dropping in are
    // included here.
    if (!teamUnits_)
        teamUnits_ = turnControllerHelper_ ? turnControllerHelper_->GetTeamUnits(TeamId())
                                           : std::vector<base::Ref<IUnitHelper>>{};
    return *teamUnits_;
}

std::vector<base::Ref<IAIUnitHelper>> AITeamHelper::GetAITeamUnitsAll() {
    if (!aiTeamUnits_) {
        std::vector<base::Ref<IAIUnitHelper>> aiUnits;
        for (const auto& unit : GetTeamUnitsAll()) {
            // The test is made when the cache is filled, so a unit that finishes dropping in later
            // stays out until the next turn end clears the list.
            if (!unit || IsSpawning(unit))
                continue;
            if (base::Ref<IAIUnitHelper> aiUnit = unit->GetAIUnitHelper())
                aiUnits.push_back(aiUnit);
        }
        aiTeamUnits_ = std::move(aiUnits);
    }
    return *aiTeamUnits_;
}

std::vector<base::Ref<IUnitHelper>> AITeamHelper::GetEnemyUnitsAll() {
    // Returning here also avoids TeamId, which raises when the component is on no team's object.
    if (!turnControllerHelper_)
        return {};
    std::vector<base::Ref<IUnitHelper>> enemies = turnControllerHelper_->GetEnemyUnits(TeamId());
    std::erase_if(enemies, [](const auto& unit) { return !unit || IsSpawning(unit); });
    return enemies;
}

std::vector<base::Ref<ITeamBaseHelper>> AITeamHelper::GetTeamBasesAll() {
    return turnControllerHelper_ ? turnControllerHelper_->GetTeamBases(TeamId())
                                 : std::vector<base::Ref<ITeamBaseHelper>>{};
}

std::vector<base::Ref<ITeamBaseHelper>> AITeamHelper::GetEnemyBasesAll() {
    return turnControllerHelper_ ? turnControllerHelper_->GetEnemyBases(TeamId())
                                 : std::vector<base::Ref<ITeamBaseHelper>>{};
}

bool AITeamHelper::HaveMaxUnits() {
    // Without a turn controller the team is reported as full, not as having room.
    if (!turnControllerHelper_)
        return true;
    const int teamId = TeamId();
    const auto units = static_cast<int>(turnControllerHelper_->GetTeamUnits(teamId).size());
    // The limit is six units for each base: with two bases 11 units give false and 12 give true,
    // and with no base even 0 units count as full. The units are counted afresh, not from the
    // cache, so changes during the turn show at once.
    return units >= 6 * turnControllerHelper_->GetTeamBaseCount(teamId);
}

ObstacleManagerHelper* AITeamHelper::FindObstacleManager() {
    GameManagerHelper* manager = gameManagerHelper_.Get();
    GameConfigHelper* config = manager ? manager->GetGameConfigHelper() : nullptr;
    // The lookup uses the mission id of the moment, or 0 without a config, and replaces the stored
    // ref even when it finds nothing.
    obstacleManagerHelper_ =
        manager ? manager->GetObstacleManager(config ? config->GetMissionId() : 0) : nullptr;
    return obstacleManagerHelper_.Get();
}

std::vector<base::Ref<IObstacleHelper>> AITeamHelper::GetObstaclesAll() {
    ObstacleManagerHelper* obstacles = FindObstacleManager();
    return obstacles ? obstacles->GetObstaclesAll() : std::vector<base::Ref<IObstacleHelper>>{};
}

std::vector<base::Ref<IDestructibleHelper>> AITeamHelper::GetDestructiblesAll() {
    // Reuses the stored manager when there is one, whereas GetObstaclesAll looks it up again on
    // every call and so renews the ref used here.
    ObstacleManagerHelper* obstacles =
        obstacleManagerHelper_ ? obstacleManagerHelper_.Get() : FindObstacleManager();
    return obstacles ? obstacles->GetDestructibleObstaclesAll()
                     : std::vector<base::Ref<IDestructibleHelper>>{};
}

base::Ref<ICoverNavigatorHelper> AITeamHelper::GetCoverNavigator() {
    return GetComponent<ICoverNavigatorHelper>();
}

std::vector<base::Ref<IResourceHelper>> AITeamHelper::GetTeamResources() {
    std::vector<base::Ref<IResourceHelper>> resources;
    for (IResourceHelper* resource : Owner().GetComponents<IResourceHelper>())
        resources.push_back(resource);
    return resources;
}

base::Ref<IDeploymentManagerHelper> AITeamHelper::GetDeploymentManager() {
    return gameManagerHelper_ ? gameManagerHelper_->GetDeploymentManagerHelper() : nullptr;
}

int AITeamHelper::GetSquadCount() {
    // The squad queries from here on depend on the turn helper fetched in Awake; without it they
    // answer 0, null or an empty list.
    return aiTeamTurnHelper_ ? aiTeamTurnHelper_->GetSquadCount() : 0;
}

Squad* AITeamHelper::FindSquad(const Guid& squadId) {
    return aiTeamTurnHelper_ ? aiTeamTurnHelper_->FindSquad(squadId) : nullptr;
}

base::Ref<IAIUnitHelper> AITeamHelper::GetCurrentCommander() {
    return aiTeamTurnHelper_ ? aiTeamTurnHelper_->GetCurrentCommander() : nullptr;
}

std::vector<Squad*> AITeamHelper::GetSquadsAll() {
    return aiTeamTurnHelper_ ? aiTeamTurnHelper_->GetSquads() : std::vector<Squad*>{};
}

std::vector<base::Ref<IAIUnitHelper>> AITeamHelper::GetSquadLeadersAll() {
    return aiTeamTurnHelper_ ? aiTeamTurnHelper_->GetSquadLeadersAll()
                             : std::vector<base::Ref<IAIUnitHelper>>{};
}

base::Ref<IAIUnitHelper> AITeamHelper::FindAIUnit(const base::Ref<IUnitHelper>& unit,
                                                  const std::vector<base::Ref<IAIUnitHelper>>& aiUnitsAll) {
    if (!unit)
        return nullptr;
    const int instanceId = unit->GetInstanceId();
    // Units are matched by instance id, not by ref. Validation has to run first, because the unit
    // is dereferenced right after it.
    for (const auto& aiUnit : aiUnitsAll)
        if (Validator::ValidateAIUnit(aiUnit) && aiUnit->GetUnit()->GetInstanceId() == instanceId)
            return aiUnit;
    return nullptr;
}

base::Ref<IAIUnitHelper> AITeamHelper::GetFormationLeader() {
    struct Candidate {
        base::Ref<IAIUnitHelper> aiUnit;
        int rank;
        float distance;
    };
    const std::vector<base::Ref<IAIUnitHelper>> aiUnits = GetAITeamUnitsAll();
    std::vector<Candidate> candidates;
    for (const auto& aiUnit : aiUnits) {
        // First choice goes to awake units that are in no squad yet; the others can still be
        // picked by the fallback at the end.
        if (!Validator::ValidateAIUnit(aiUnit) || !aiUnit->IsAwake() || !aiUnit->GetCurrentSquad().IsEmpty())
            continue;
        std::optional<UnitDistance> toUnit = aiUnit->GetClosestEnemyUnitDistance();
        std::optional<BaseDistance> toBase = aiUnit->GetClosestEnemyBaseDistance();
        // A candidate that recorded neither distance has nothing to lead towards.
        if (!toUnit && !toBase)
            continue;
        // A missing distance counts as the largest float, so the recorded one wins: an enemy unit
        // at 14 and no base gives 14, while a base at 9 as well gives 9.
        const float distance = std::min(toUnit ? toUnit->distance : std::numeric_limits<float>::max(),
                                        toBase ? toBase->distance : std::numeric_limits<float>::max());
        candidates.push_back({aiUnit, aiUnit->GetUnit()->GetUnitRank(), distance});
    }
    if (!candidates.empty()) {
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            // Higher rank comes first and distance only settles equal ranks: of rank 3 at 20, rank
            // 3 at 8 and rank 2 at 1, the rank 3 unit at 8 leads. The order of two that are equal
            // in both is not fixed, as std::sort is not stable.
            return a.rank != b.rank ? a.rank > b.rank : a.distance < b.distance;
        });
        return FindAIUnit(candidates.front().aiUnit->GetUnit(), aiUnits);
    }
    // With no candidate, the first awake unit leads, even one that is in a squad or has recorded
    // no distance. The result is empty when no unit is awake.
    for (const auto& aiUnit : aiUnits)
        if (aiUnit && aiUnit->IsAwake())
            return aiUnit;
    return nullptr;
}

base::Ref<IResourceHelper> AITeamHelper::GetResourceHelper(const std::string&) {
    NotImplemented("GetResourceHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
