/*
 * Lets a decision run against plain objects: it reads its inputs through the core interfaces, and
 * what it stores lands in public fields that the test then checks. The team fake is the hub,
 * owning units, AI units and squads and filling the lists its getters return as a test adds to
 * them. Its constructor links the utilities back to it, so range queries without a list of their
 * own read the team's current units. Setters and actions that the fakes don't model are accepted
 * and dropped.
 */
#pragma once
/// A small world for the AI decisions' tests: units placed at points, AI units with
/// their recorded state, an AI team with its squads, bases and resources, and AI
/// utilities that measure straight lines (paths are straight unless a test says
/// otherwise). Each fake answers from plain fields that a test sets.

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/random.h"
#include "base/ref.h"
#include "core/ai/ai_logger.h"
#include "core/ai/i_ai_action.h"
#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_ai_utils_helper.h"
#include "core/ai/i_formation_controller.h"
#include "core/ai/i_tree_owner.h"
#include "core/ai/squad.h"
#include "core/bases/i_team_base_helper.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/deployment/i_deployment_manager_helper.h"
#include "core/maths/transformation_helper.h"
#include "core/obstacles/i_obstacle_helper.h"
#include "core/resources/i_resource_cost_helper.h"
#include "core/resources/i_resource_helper.h"
#include "core/unit/i_unit_command_helper.h"
#include "core/validation/validator.h"
#include "support/battle_fakes.h"
#include "support/game_config_stub.h"
#include "support/profile_fakes.h"

namespace decision_fakes {

namespace core = varnholt::kestrane::core;
using core::Vector3;

// Measures with the core's own maths helper, so the distances in the fakes agree with those of
// code that uses the same helper.
inline float Distance(const Vector3& a, const Vector3& b) {
    return core::TransformationHelper().GetDistance(a, b);
}

class Combat : public profile_fakes::CombatStub {
public:
    float GetRange() override { return range; }
    // Follows the range field: the default of 10 gives a threat range of 100, and setting the
    // range to 5 brings it down to 50.
    float GetThreatRange() override { return 10 * range; }
    float range = 10;
};

// Carries a list of sub-units and nothing else of substance; the rank reported here is a default
// value, unrelated to the rank field of the unit.
class Command : public base::Trackable, public core::IUnitCommandHelper {
public:
    base::Ref<core::IUnitHelper> GetUnit() override { return nullptr; }
    core::UnitRank GetUnitRank() override { return core::UnitRank{}; }
    void SetUnitRank(core::UnitRank) override {}
    float GetCommandRange() override { return 0; }
    base::Ref<core::IUnitHelper> GetCommandUnit() override { return nullptr; }
    void SetCommandUnit(base::Ref<core::IUnitHelper>) override {}
    void InitSubUnits(const std::vector<base::Ref<core::IUnitHelper>>&) override {}
    void InitSubUnits() override {}
    // The empty braces make an optional without a value, which is not the same as an empty list of
    // sub-units.
    std::optional<std::vector<base::Ref<core::IUnitHelper>>> GetCurrentSubUnits() override { return {}; }
    std::vector<base::Ref<core::IUnitHelper>> GetSubUnits() override { return subUnits; }
    void CancelCurrentSubUnits() override {}
    std::vector<base::Ref<core::IUnitHelper>> subUnits;
};

/// A unit standing at a point; its weapon range is its combat range.
class Unit : public battle_fakes::UnitStub<base::Trackable> {
public:
    explicit Unit(Vector3 at = {}, int team = 0, core::UnitType kind = core::UnitType::Rifleman)
        : position(at) {
        // The counter is shared by every unit built in the process and is never reset, so an id
        // depends on which tests ran before. Compare with the id field of a unit, not with a
        // literal number.
        static int nextId = 1;
        id = nextId++;
        teamId = team;
        type = kind;
        name = core::UnitTypeName(kind);
    }
    int GetInstanceId() override { return id; }
    Vector3 GetPosition() override { return position; }
    // Shots leave from and arrive at the same point that the unit stands on, so ranges, lines of
    // fire and positions can be worked out from one coordinate.
    Vector3 GetProjectileOrigin() override { return position; }
    Vector3 GetTargetPointXYZ() override { return position; }
    // Reads the same field as the combat helper, so one assignment to combat.range changes both
    // answers together.
    float GetCombatRange() override { return combat.range; }
    float GetMoveRange() override { return moveRange; }
    int GetUnitRank() override { return rank; }
    core::UnitType GetUnitType() override { return type; }
    base::Ref<core::IUnitCombatHelper> GetCombatHelper() override { return &combat; }
    base::Ref<core::IUnitCommandHelper> GetCommandHelper() override { return &command; }

    int id = 0;
    Vector3 position;
    float moveRange = 10;
    int rank = 1;
    core::UnitType type;
    Combat combat;
    Command command;
};

/// An AI unit's state as the decisions read and write it. `Base` is `base::Trackable`
/// for the engine-free tests and `stage::Component` where it sits on a real unit.
template <class Base>
class AIUnitOf : public Base, public core::IAIUnitHelper, public core::ITreeOwner {
public:
    // Leaves the unit reference empty and the fake pointer null; whoever builds an AI unit this
    // way has to set unitRef before a decision asks for its unit.
    AIUnitOf() = default;
    explicit AIUnitOf(Unit& fake) : unitRef(&fake), unit(&fake) {}

    base::Ref<core::IUnitHelper> GetUnit() override { return unitRef; }
    // The AI unit gives no direct way to its plain team; that one is reached through GetAITeam.
    base::Ref<core::ITeamHelper> GetTeam() override { return nullptr; }
    base::Ref<core::IAITeamHelper> GetAITeam() override { return team; }
    bool IsAwake() override { return awake; }
    void SetAwake(bool value) override { awake = value; }
    void InitTurn() override {}
    void StartDecisionTreeAsync(std::function<void()>) override {}
    void DoDecisionTree() override {}
    void HandleTurnBegin(const std::vector<base::Ref<core::IAIUnitHelper>>&,
                         const std::vector<base::Ref<core::IUnitHelper>>&,
                         const std::vector<base::Ref<core::ITeamBaseHelper>>&,
                         const std::vector<base::Ref<core::ITeamBaseHelper>>&) override {}
    // Appends without looking for duplicates, as AddTargets and AddThreats do. A test that runs
    // two decisions on the same unit has to clear the list in between to see only the second
    // result.
    void AddDestructibles(const std::vector<base::Ref<core::IDestructibleHelper>>& more) override {
        destructibles.insert(destructibles.end(), more.begin(), more.end());
    }
    std::vector<base::Ref<core::IDestructibleHelper>> GetDestructibles() override { return destructibles; }
    std::optional<core::UnitDistance> GetClosestEnemyUnitDistance() override { return closestEnemyUnit; }
    // Dropped on purpose of the fake's design: the getter returns only what a test assigned to
    // closestEnemyUnit, and the closest base works the same way.
    void SetClosestEnemyUnitDistance(const core::UnitDistance&) override {}
    std::optional<core::BaseDistance> GetClosestEnemyBaseDistance() override { return closestEnemyBase; }
    std::vector<core::BaseDistance> GetEnemyBaseDistances() override { return enemyBaseDistances; }
    std::vector<core::BaseDistance> GetTeamBaseDistances() override { return {}; }
    void SetClosestEnemyBaseDistance(const core::BaseDistance&) override {}
    void AddTargets(const std::vector<base::Ref<core::ITargetableHelper>>& more) override {
        targets.insert(targets.end(), more.begin(), more.end());
    }
    std::vector<base::Ref<core::ITargetableHelper>> GetTargets() override { return targets; }
    void AddThreats(const std::vector<base::Ref<core::IUnitHelper>>& more) override {
        threats.insert(threats.end(), more.begin(), more.end());
    }
    std::vector<base::Ref<core::IUnitHelper>> GetThreats() override { return threats; }
    void SetCurrentSquad(const core::Guid& id) override { squad = id; }
    core::Guid GetCurrentSquad() override { return squad; }
    base::Ref<core::IUnitHelper> GetClosestEnemyUnit() override { return nullptr; }
    void SetClosestEnemyUnit(base::Ref<core::IUnitHelper>) override {}
    void SetBaseToCapture(base::Ref<core::ITeamBaseHelper> teamBase) override { baseToCapture = teamBase; }
    base::Ref<core::ITeamBaseHelper> GetBaseToCapture() override { return baseToCapture; }
    // Obstacles and the navigation mesh have no effect here: the destination comes back unchanged,
    // so a test can expect a move to end exactly where the decision aimed.
    Vector3 GetMoveToWithinObstacles(const Vector3&, const Vector3& to) override { return to; }
    Vector3 SampleNavMeshPosition(const Vector3& at) override { return at; }
    base::Ref<core::IAIAction> GetPendingAction() override { return nullptr; }
    core::AILogger& GetAILogger() override { return log; }

    void AddPendingAction(base::Ref<core::IAIAction>) override {}
    void AppendDecisionPath(const std::string&) override {}
    // Returns the same log as GetAILogger, so entries written through either interface end up
    // together.
    core::AILogger& GetLog() override { return log; }

    base::Ref<core::IUnitHelper> unitRef;
    Unit* unit = nullptr;  // the fake behind unitRef, when it is one
    // Filled in by the team's Add method; an AI unit built on its own keeps null here and reports
    // no AI team.
    core::IAITeamHelper* team = nullptr;
    core::AILogger log;
    bool awake = true;
    // Starts as the empty Guid, for which the team's FindSquad returns null, so a new unit belongs
    // to no squad until an id is set.
    core::Guid squad;
    base::Ref<core::ITeamBaseHelper> baseToCapture;
    std::vector<base::Ref<core::ITargetableHelper>> targets;
    std::vector<base::Ref<core::IUnitHelper>> threats;
    std::vector<base::Ref<core::IDestructibleHelper>> destructibles;
    std::vector<core::BaseDistance> enemyBaseDistances;
    std::optional<core::UnitDistance> closestEnemyUnit;
    std::optional<core::BaseDistance> closestEnemyBase;
};
using AIUnit = AIUnitOf<base::Trackable>;

class Base : public battle_fakes::MockBase {
public:
    explicit Base(Vector3 at, int ownerId = -1, float radius = 5)
        : battle_fakes::MockBase(ownerId), position(at) {
        // ReturnPointee reads the field at the time of the call, so a test can move the base or
        // change its radius after construction. It is also why the radius may be assigned below,
        // after the default actions are set.
        ON_CALL(*this, GetPosition()).WillByDefault(testing::ReturnPointee(&position));
        ON_CALL(*this, GetCaptureRadius()).WillByDefault(testing::ReturnPointee(&captureRadius));
        captureRadius = radius;
    }
    Vector3 position;
    float captureRadius;
};

/// Straight-line answers to the AI's spatial questions. A path listed in blockedPaths
/// (from a unit's id) has no end: its length is the largest float.
class Utils : public base::Trackable, public core::IAIUtilsHelper {
public:
    base::Ref<core::IFormationHelper> GetFormationHelper() override { return nullptr; }
    std::optional<core::UnitDistance> GetClosestEnemyUnitDistance(base::Ref<core::IAIUnitHelper>) override {
        return {};
    }
    int GetEnemyUnitCountAtBase(base::Ref<core::ITeamBaseHelper> enemyBase,
                                const std::vector<base::Ref<core::IUnitHelper>>& enemies) override {
        // The area around a base reaches 2.5 times its capture radius: with the default radius of
        // 5, an enemy 12.5 away is counted and one 13 away is not.
        return static_cast<int>(
            GetUnitsInRange(enemies, enemyBase->GetPosition(), 2.5f * enemyBase->GetCaptureRadius()).size());
    }
    std::vector<base::Ref<core::IUnitHelper>> GetUnitsInRange(
        const std::vector<base::Ref<core::IUnitHelper>>& units, const Vector3& from, float range) override {
        // Keeps the order of the input and includes a unit exactly at the range. Validation comes
        // first in the condition, so the position is read only from units that pass it.
        std::vector<base::Ref<core::IUnitHelper>> result;
        for (const auto& unit : units)
            if (core::Validator::ValidateUnit(unit) && Distance(from, unit->GetPosition()) <= range)
                result.push_back(unit);
        return result;
    }
    std::vector<base::Ref<core::IAIUnitHelper>> GetAIUnitsInRange(
        const std::vector<base::Ref<core::IAIUnitHelper>>& units, const Vector3& from, float range) override {
        // The bound is exclusive here, unlike in GetUnitsInRange: with a range of 10, an AI unit
        // exactly 10 away is left out.
        std::vector<base::Ref<core::IAIUnitHelper>> result;
        for (const auto& aiUnit : units)
            if (core::Validator::ValidateAIUnit(aiUnit) &&
                Distance(from, aiUnit->GetUnit()->GetPosition()) < range)
                result.push_back(aiUnit);
        return result;
    }
    std::vector<base::Ref<core::IAIUnitHelper>> GetAllyUnitsInRange(base::Ref<core::IAIUnitHelper> aiUnit,
                                                                    float range) override;
    std::vector<base::Ref<core::IAIUnitHelper>> GetAllyUnits(
        base::Ref<core::IAIUnitHelper> aiUnit,
        const std::vector<base::Ref<core::IAIUnitHelper>>& units) override {
        // Tells units apart by instance id, not by address. Nothing is validated, so every entry
        // must have a unit behind it.
        std::vector<base::Ref<core::IAIUnitHelper>> result;
        for (const auto& other : units)
            if (other->GetUnit()->GetInstanceId() != aiUnit->GetUnit()->GetInstanceId())
                result.push_back(other);
        return result;
    }
    std::vector<base::Ref<core::IAIUnitHelper>> GetAllyUnitsInRange(
        base::Ref<core::IAIUnitHelper> aiUnit, const std::vector<base::Ref<core::IAIUnitHelper>>& units,
        float range) override {
        // Removes the unit itself before measuring; otherwise it would be in the result for any
        // positive range, being at distance 0 from itself.
        return GetAIUnitsInRange(GetAllyUnits(aiUnit, units), aiUnit->GetUnit()->GetPosition(), range);
    }
    std::vector<base::Ref<core::IUnitHelper>> GetEnemyUnitsInThreatRange(
        base::Ref<core::IAIUnitHelper> aiUnit) override;
    base::Ref<core::IUnitHelper> GetClosestEnemyUnit(
        const Vector3&, const std::vector<base::Ref<core::IUnitHelper>>&) override {
        return nullptr;
    }
    base::Ref<core::ITeamBaseHelper> GetClosestEnemyBase(const Vector3&,
                                                         const std::vector<base::Ref<core::ITeamBaseHelper>>&,
                                                         int, int) override {
        return nullptr;
    }
    // A path is represented by its end point alone, which is the requested destination.
    Vector3 GetPath(const Vector3&, const Vector3& to) override { return to; }
    float GetPathLength(const Vector3& from, const Vector3& to) override {
        // The key is the start point alone, matched on exact coordinates, so one entry sets the
        // length from there to every destination. Without an entry the straight distance is used.
        auto found = pathLengths.find(from);
        return found != pathLengths.end() ? found->second : Distance(from, to);
    }
    Vector3 GetPointOnNavMesh(const Vector3& xyz) override { return xyz; }

    // Set by the team's constructor. The two queries defined at the end of the header follow it
    // without a check, so utilities used without a team must be given one first.
    core::IAITeamHelper* team = nullptr;
    /// Path lengths by start point, where a test wants them to differ from straight lines.
    std::map<Vector3, float> pathLengths;
};

/// A formation whose places and formed-up units a test sets.
class Formation : public base::Trackable, public core::IFormationController {
public:
    void SetLeader(base::Ref<core::IAIUnitHelper>) override {}
    std::optional<Vector3> GetFocus() override { return {}; }
    void SetFocus(const Vector3&) override {}
    float GetMinSpacing() override { return minSpacing; }
    void SetSpacing(float, float) override {}
    int GetFormationCountMax() override { return countMax; }
    void InitFormationPositions() override {}
    // Indexes past the last place give no value, which is how a full formation shows. Only the
    // upper bound is tested, so the index must not be negative.
    std::optional<Vector3> GetFormationPosition(int index) override {
        if (index < static_cast<int>(positions.size()))
            return positions[static_cast<std::size_t>(index)];
        return {};
    }
    std::vector<base::Ref<core::IAIUnitHelper>> GetUnitsInFormation(
        const std::vector<base::Ref<core::IAIUnitHelper>>& units) override {
        std::vector<base::Ref<core::IAIUnitHelper>> result;
        for (const auto& aiUnit : units)
            if (UnitIsFormedUp(aiUnit, units))
                result.push_back(aiUnit);
        return result;
    }
    bool FormationIsComplete(const std::vector<base::Ref<core::IAIUnitHelper>>& units,
                             core::AILogger&) override {
        // Compares counts only: two places need two formed-up units. With no places set, 0 >= 0
        // holds and the formation is complete from the start.
        return GetUnitsInFormation(units).size() >= positions.size();
    }
    std::optional<Vector3> GetNextFormationPosition(
        const std::vector<base::Ref<core::IAIUnitHelper>>& units) override {
        // The number of formed-up units serves as the index of the next place: with one of three
        // formed up it is positions[1], and with all three there is none. Which places are
        // actually taken is not considered.
        return GetFormationPosition(static_cast<int>(GetUnitsInFormation(units).size()));
    }
    bool UnitIsFormedUp(base::Ref<core::IAIUnitHelper> aiUnit,
                        const std::vector<base::Ref<core::IAIUnitHelper>>&) override {
        // Being formed up is whatever the test declared by id; where the unit stands is not
        // compared with the places.
        return formedUp.count(aiUnit->GetUnit()->GetInstanceId()) > 0;
    }

    std::vector<Vector3> positions;
    std::set<int> formedUp;  // unit instance ids
    // Independent of the number of places, so a test that needs the two to agree sets both.
    int countMax = 2;
    float minSpacing = 1;
};

using Resource = profile_fakes::ResourceStub;

using Cost = profile_fakes::CostStub;

/// Every kind costs what `oil` and `provisions` say for it.
class DeploymentManager : public base::Trackable, public core::IDeploymentManagerHelper {
public:
    // Costs are kept by unit type only; a lookup by name yields no value.
    std::optional<std::vector<base::Ref<core::IResourceCostHelper>>> GetUnitResourceCosts(
        const std::string&) override {
        return {};
    }
    std::optional<std::vector<base::Ref<core::IResourceCostHelper>>> GetUnitResourceCosts(
        core::UnitType type) override {
        auto& costs = costsByType[type];
        // A type gets its costs on the first request, 1 of each resource, and keeps them
        // afterwards. The manager owns them, and the result only refers to them, so a later change
        // of value is seen through lists already returned.
        if (costs.empty()) {
            costs.push_back(std::make_unique<Cost>("oil", 1));
            costs.push_back(std::make_unique<Cost>("provisions", 1));
        }
        std::vector<base::Ref<core::IResourceCostHelper>> result;
        for (auto& cost : costs)
            result.push_back(cost.get());
        return result;
    }
    // Reports success but creates no unit and never calls the callback, so nothing that waits for
    // it will run.
    bool DeployUnit(base::Ref<core::ITeamHelper>, base::Ref<core::IUnitHelper>, const Vector3&,
                    const std::string&, std::function<void(base::Ref<core::IUnitHelper>)>) override {
        return true;
    }
    void RemoveResources(base::Ref<core::ITeamHelper>, base::Ref<core::IUnitHelper>) override {}
    /// The oil cost of a kind (provisions stay at 1).
    void SetOilCost(core::UnitType type, int oil) {
        // This call is made for its side effect: it creates the costs if the type has none yet, so
        // index 0 below exists. Oil is always added first, hence the index; a cost of 5 then
        // leaves provisions at 1.
        GetUnitResourceCosts(type);
        costsByType[type][0]->value = oil;
    }
    std::map<core::UnitType, std::vector<std::unique_ptr<Cost>>> costsByType;
};

using Config = game_config_stub::GameConfigStub<>;

/// The AI team: lists a test fills, its squads and what the deploy decision stores.
template <class Base>
class AITeamOf : public Base, public core::IAITeamHelper, public core::ITreeOwner {
public:
    // The utilities keep the address of this object, so the team has to stay where it was built.
    AITeamOf() {
        team.Behave(0);
        utils.team = this;
    }
    void StartDecisionTree() override {}
    base::Ref<core::IAIAction> GetPendingAction() override { return nullptr; }
    base::Ref<core::IAIUtilsHelper> GetAIUtilsHelper() override { return &utils; }
    base::Ref<core::ITeamHelper> GetTeam() override { return &team; }
    // This list and the ones below are returned as copies, so a decision that sorts or filters its
    // result leaves the team's own list untouched.
    std::vector<base::Ref<core::IAIUnitHelper>> GetAITeamUnitsAll() override { return aiUnits; }
    std::vector<base::Ref<core::IUnitHelper>> GetTeamUnitsAll() override { return teamUnits; }
    std::vector<base::Ref<core::IUnitHelper>> GetEnemyUnitsAll() override { return enemyUnits; }
    std::vector<base::Ref<core::ITeamBaseHelper>> GetTeamBasesAll() override { return teamBases; }
    std::vector<base::Ref<core::ITeamBaseHelper>> GetEnemyBasesAll() override { return enemyBases; }
    std::vector<base::Ref<core::IObstacleHelper>> GetObstaclesAll() override { return {}; }
    std::vector<base::Ref<core::IDestructibleHelper>> GetDestructiblesAll() override { return destructibles; }
    base::Ref<core::ICoverNavigatorHelper> GetCoverNavigator() override { return nullptr; }
    std::vector<base::Ref<core::IResourceHelper>> GetTeamResources() override { return resources; }
    base::Ref<core::IDeploymentManagerHelper> GetDeploymentManager() override {
        // A manager set by the test takes precedence; otherwise the built-in fake answers.
        return deploymentManagerRef ? deploymentManagerRef
                                    : base::Ref<core::IDeploymentManagerHelper>(&deploymentManager);
    }
    // Any value from 0 up overrides the real number, so a test can claim no squads or many without
    // building them.
    int GetSquadCount() override { return squadCount >= 0 ? squadCount : static_cast<int>(squads.size()); }
    core::Squad* FindSquad(const core::Guid& id) override {
        // The empty id stands for having no squad, so it is answered without a search.
        if (id.IsEmpty())
            return nullptr;
        for (auto& squad : squads)
            if (squad->GetId() == id)
                return squad.get();
        return nullptr;
    }
    void SetUnitToDeploy(base::Ref<core::IUnitHelper> unit) override { unitToDeploy = unit; }
    // The interface part shown here has no getter for the type, so tests read the field, which is
    // Unknown until a decision stores something. The unit to deploy is stored separately, and
    // setting one leaves the other alone.
    void SetUnitTypeToDeploy(core::UnitType type) override { unitTypeToDeploy = type; }
    base::Ref<core::IUnitHelper> GetUnitToDeploy() override { return unitToDeploy; }
    base::Ref<core::IAIUnitHelper> GetCurrentCommander() override { return commander; }
    base::Ref<core::IAIUnitHelper> GetFormationLeader() override { return nullptr; }
    // Allows six units per base, so two bases are full at 12. Without bases the limit is 0 and
    // even an empty team counts as full. Units no longer valid still count while they are listed.
    bool HaveMaxUnits() override { return teamUnits.size() >= 6 * teamBases.size(); }

    void AddPendingAction(base::Ref<core::IAIAction>) override {}
    void AppendDecisionPath(const std::string&) override {}
    // Fails loudly, so a decision that asks the team for a log ends the test with an exception.
    core::AILogger& GetLog() override { throw std::logic_error("the AI team keeps no log"); }

    /// A unit of this team at a point, with its AI state; the team lists both.
    AIUnit& Add(Vector3 at, core::UnitType kind = core::UnitType::Rifleman) {
        // The unit comes first because the AI state refers to it. Both are held by unique_ptr, so
        // the returned reference and the listed ones survive later additions.
        units.push_back(std::make_unique<Unit>(at, team.teamId, kind));
        ais.push_back(std::make_unique<AIUnit>(*units.back()));
        // Without this link the AI unit could not reach its squads, bases or utilities, all of
        // which go through GetAITeam.
        ais.back()->team = this;
        teamUnits.push_back(units.back().get());
        aiUnits.push_back(ais.back().get());
        return *ais.back();
    }
    /// An enemy unit at a point; the team lists it.
    Unit& AddEnemy(Vector3 at, core::UnitType kind = core::UnitType::Rifleman) {
        // Enemies share the owning storage with the team's units but carry team id 1, get no AI
        // state and appear only in enemyUnits.
        units.push_back(std::make_unique<Unit>(at, 1, kind));
        enemyUnits.push_back(units.back().get());
        return *units.back();
    }
    /// A squad led by the unit, with a formation when one is given; the leader joins it.
    core::Squad& AddSquad(core::IAIUnitHelper& leader, std::unique_ptr<Formation> formation = nullptr) {
        squads.push_back(formation
                             ? std::make_unique<core::Squad>(core::Guid::New(random), std::move(formation))
                             : std::make_unique<core::Squad>(core::Guid::New(random)));
        // Membership is recorded on both sides: the squad knows its leader, and the leader carries
        // the id by which FindSquad finds the squad. Further members join by taking the same id.
        squads.back()->SetLeader(&leader);
        leader.SetCurrentSquad(squads.back()->GetId());
        return *squads.back();
    }

    testing::NiceMock<battle_fakes::MockTeam> team;
    Utils utils;
    DeploymentManager deploymentManager;
    base::Ref<core::IDeploymentManagerHelper> deploymentManagerRef;  // a real one, when set
    base::Random random;
    // The first three vectors own the objects, while the lists after them only refer to them.
    // Taking a unit off a list hides it from decisions without destroying it.
    std::vector<std::unique_ptr<Unit>> units;
    std::vector<std::unique_ptr<AIUnit>> ais;
    std::vector<std::unique_ptr<core::Squad>> squads;
    std::vector<base::Ref<core::IAIUnitHelper>> aiUnits;
    std::vector<base::Ref<core::IUnitHelper>> teamUnits;
    std::vector<base::Ref<core::IUnitHelper>> enemyUnits;
    std::vector<base::Ref<core::ITeamBaseHelper>> teamBases;
    std::vector<base::Ref<core::ITeamBaseHelper>> enemyBases;
    std::vector<base::Ref<core::IDestructibleHelper>> destructibles;
    std::vector<base::Ref<core::IResourceHelper>> resources;
    base::Ref<core::IUnitHelper> unitToDeploy;
    core::UnitType unitTypeToDeploy = core::UnitType::Unknown;
    base::Ref<core::IAIUnitHelper> commander;
    int squadCount = -1;  // -1: the number of squads
};
using AITeam = AITeamOf<base::Trackable>;

inline std::vector<base::Ref<core::IAIUnitHelper>> Utils::GetAllyUnitsInRange(
    base::Ref<core::IAIUnitHelper> aiUnit, float range) {
    // Filters by range first and by identity second, the reverse of the overload that takes a
    // list, so entries that fail validation are gone before their ids are read.
    return GetAllyUnits(
        aiUnit, GetAIUnitsInRange(team->GetAITeamUnitsAll(), aiUnit->GetUnit()->GetPosition(), range));
}

inline std::vector<base::Ref<core::IUnitHelper>> Utils::GetEnemyUnitsInThreatRange(
    base::Ref<core::IAIUnitHelper> aiUnit) {
    base::Ref<core::IUnitHelper> unit = aiUnit->GetUnit();
    // Measures from the unit's own position with its threat range, 100 by default, and includes an
    // enemy exactly at that distance.
    return GetUnitsInRange(team->GetEnemyUnitsAll(), unit->GetPosition(),
                           unit->GetCombatHelper()->GetThreatRange());
}

}  // namespace decision_fakes
