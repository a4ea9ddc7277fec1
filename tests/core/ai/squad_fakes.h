/*
 * Lets squad and turn logic run without a game by linking small fakes. An AIUnit wraps a Unit, an
 * Action records whom it acted for and ranks units by the instance id of the wrapped Unit, and
 * Utils takes its path lengths from its own Navigation. The turn helper, the AI team and the turn
 * action are gmock classes instead, so a test sets their answers and expectations. References
 * between the fakes do not own anything: the test keeps the objects alive.
 */
#pragma once
/// Stand-ins for the AI's squad and turn tests: units that stand where they are put,
/// AI units whose records are plain fields, actions that count their acts, and
/// navigation that measures straight lines unless told otherwise.

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/ai/i_ai_action.h"
#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_ai_utils_helper.h"
#include "core/ai/i_formation_helper.h"
#include "core/ai/i_team_ai_turn_helper.h"
#include "core/ai/i_tree_owner.h"
#include "core/bases/i_team_base_helper.h"
#include "core/maths/transformation_helper.h"
#include "core/turn_actions/i_team_turn_action_helper.h"
#include "support/battle_fakes.h"
#include "support/game_config_stub.h"

namespace squad_fakes {

namespace core = varnholt::kestrane::core;
using core::Vector3;
using Refs = std::vector<base::Ref<core::IAIUnitHelper>>;

// Measures in three dimensions, so height counts: from the origin to (2, 3, 6) it is 7.
inline float Distance(const Vector3& a, const Vector3& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

class Unit : public battle_fakes::UnitStub<base::Trackable> {
public:
    Vector3 position{};
    float combatRange = 10;
    int rank = 1;
    bool ground = false;
    // Starts at 0 for every unit, so a test that ranks units through Action::order must give them
    // different ids.
    int instanceId = 0;

    Vector3 GetPosition() override { return position; }
    float GetCombatRange() override { return combatRange; }
    int GetUnitRank() override { return rank; }
    bool IsGroundUnit() override { return ground; }
    int GetInstanceId() override { return instanceId; }
};

/// An AI unit whose state is what the test writes into it.
class AIUnit : public base::Trackable, public core::IAIUnitHelper, public core::ITreeOwner {
public:
    // Takes a reference so that there is always a unit behind it; the unit must outlive this
    // object. In the initialiser the inner name is the parameter, not the field.
    explicit AIUnit(Unit& unit) : unit(&unit) {}

    Unit* unit;
    bool awake = true;
    core::Guid squad;
    // Empty means that no distance is known. The test writes this field and the next directly,
    // because their setters throw.
    std::optional<core::UnitDistance> closestEnemyUnitDistance;
    std::optional<core::BaseDistance> closestEnemyBaseDistance;
    base::Ref<core::IUnitHelper> closestEnemyUnit;
    base::Ref<core::ITeamBaseHelper> baseToCapture;
    // Every added action stays here, duplicates included; reading the pending action does not
    // remove it.
    std::vector<base::Ref<core::IAIAction>> pending;
    int initTurns = 0;
    int turnBegins = 0;
    std::function<void()> onDecide;  // what the unit's tree does when evaluated

    base::Ref<core::IUnitHelper> GetUnit() override { return base::Ref<core::IUnitHelper>(unit); }
    // Both team lookups give null, so code that follows them from a unit needs a different fake.
    base::Ref<core::ITeamHelper> GetTeam() override { return nullptr; }
    base::Ref<core::IAITeamHelper> GetAITeam() override { return nullptr; }
    bool IsAwake() override { return awake; }
    void SetAwake(bool value) override { awake = value; }
    void InitTurn() override { ++initTurns; }
    // Calls `done` before it returns and does not evaluate the tree: `onDecide` runs only through
    // DoDecisionTree.
    void StartDecisionTreeAsync(std::function<void()> done) override { done(); }
    void DoDecisionTree() override {
        // Calling an empty std::function would throw, so a unit without a decision does nothing.
        if (onDecide)
            onDecide();
    }
    // Only counts the call; the four lists are dropped, so a test cannot check them here.
    void HandleTurnBegin(const Refs&, const std::vector<base::Ref<core::IUnitHelper>>&,
                         const std::vector<base::Ref<core::ITeamBaseHelper>>&,
                         const std::vector<base::Ref<core::ITeamBaseHelper>>&) override {
        ++turnBegins;
    }
    // What is added is discarded and the getter stays empty; targets and threats below work the
    // same way.
    void AddDestructibles(const std::vector<base::Ref<core::IDestructibleHelper>>&) override {}
    std::vector<base::Ref<core::IDestructibleHelper>> GetDestructibles() override { return {}; }
    std::optional<core::UnitDistance> GetClosestEnemyUnitDistance() override {
        return closestEnemyUnitDistance;
    }
    void SetClosestEnemyUnitDistance(const core::UnitDistance&) override {
        // Throws so that an unexpected call fails the test instead of silently losing the value.
        throw std::logic_error("not implemented");
    }
    std::optional<core::BaseDistance> GetClosestEnemyBaseDistance() override {
        return closestEnemyBaseDistance;
    }
    std::vector<core::BaseDistance> GetEnemyBaseDistances() override { return {}; }
    std::vector<core::BaseDistance> GetTeamBaseDistances() override { return {}; }
    void SetClosestEnemyBaseDistance(const core::BaseDistance&) override {
        throw std::logic_error("not implemented");
    }
    void AddTargets(const std::vector<base::Ref<core::ITargetableHelper>>&) override {}
    std::vector<base::Ref<core::ITargetableHelper>> GetTargets() override { return {}; }
    void AddThreats(const std::vector<base::Ref<core::IUnitHelper>>&) override {}
    std::vector<base::Ref<core::IUnitHelper>> GetThreats() override { return {}; }
    void SetCurrentSquad(const core::Guid& id) override { squad = id; }
    core::Guid GetCurrentSquad() override { return squad; }
    base::Ref<core::IUnitHelper> GetClosestEnemyUnit() override { return closestEnemyUnit; }
    void SetClosestEnemyUnit(base::Ref<core::IUnitHelper> value) override { closestEnemyUnit = value; }
    void SetBaseToCapture(base::Ref<core::ITeamBaseHelper> value) override { baseToCapture = value; }
    base::Ref<core::ITeamBaseHelper> GetBaseToCapture() override { return baseToCapture; }
    // Gives back the destination unchanged, as if nothing stood in the way.
    Vector3 GetMoveToWithinObstacles(const Vector3&, const Vector3& to) override { return to; }
    Vector3 SampleNavMeshPosition(const Vector3& xyz) override { return xyz; }
    // The lowest number wins, and among equals the one added first: priorities 3, 1, 1 give the
    // second action. Without any pending action the result is null.
    base::Ref<core::IAIAction> GetPendingAction() override {
        base::Ref<core::IAIAction> best;
        for (const auto& action : pending)
            if (!best || action->GetPriority() < best->GetPriority())
                best = action;
        return best;
    }
    // There is no log to return a reference to, so asking for one is an error in the test.
    core::AILogger& GetAILogger() override { throw std::logic_error("the fake unit keeps no log"); }
    void AddPendingAction(base::Ref<core::IAIAction> action) override { pending.push_back(action); }
    void AppendDecisionPath(const std::string&) override {}
    core::AILogger& GetLog() override { throw std::logic_error("the fake unit keeps no log"); }
};

/// An action that records who it acted for; `onAct` runs inside the act.
class Action : public base::Trackable, public virtual core::IAIAction {
public:
    explicit Action(int priority, std::string name = "Action") : priority(priority), name(std::move(name)) {}
    int priority;
    std::string name;
    // Owners in the order of the acts, one entry per act, kept as plain pointers for comparing
    // identity.
    std::vector<core::ITreeOwner*> actedFor;
    std::function<void()> onAct;
    /// Orders units by this table of instance id to rank; units not in it are equal.
    std::map<int, int> order;

    std::optional<std::string> GetGuidanceText() override { return std::nullopt; }
    std::optional<Vector3> Evaluate(base::Ref<core::ITreeOwner>) override { return std::nullopt; }
    int GetPriority() override { return priority; }
    std::string GetName() override { return name; }
    void Act(base::Ref<core::ITreeOwner> owner) override {
        // Recorded before `onAct` runs, so the callback already sees this act in the list, and the
        // record remains if the callback throws.
        actedFor.push_back(owner.Get());
        if (onAct)
            onAct();
    }
    // A negative result puts `a` first. With the table {5: 2, 8: 1}, comparing unit 5 with unit 8
    // gives 2 - 1 = 1, so unit 8 goes first.
    int CompareTo(base::Ref<core::IAIUnitHelper> a, base::Ref<core::IAIUnitHelper> b) override {
        auto rank = [this](const base::Ref<core::IAIUnitHelper>& unit) {
            // Looked up with find, since subscripting would add the unit to the test's table. An
            // unlisted unit ranks 0, so positive ranks come after it and negative ones before it.
            auto it = order.find(unit->GetUnit()->GetInstanceId());
            return it == order.end() ? 0 : it->second;
        };
        return rank(a) - rank(b);
    }
};

/// Another kind of action, for the rule that only one kind is chosen among.
class OtherAction : public Action {
public:
    using Action::Action;
};

// Carries the nil interface besides being an ordinary action, so code can tell it by type. Its 99
// loses to any lower number when a pending action is picked.
class NilAction : public Action, public core::INilActionHelper {
public:
    NilAction() : Action(99, "Nil") {}
};

/// Straight-line navigation on a flat mesh; paths to the listed points have the given lengths.
class Navigation : public base::Trackable, public core::IFormationHelper {
public:
    // Keyed by destination alone, whatever the start, and matched on exact coordinates. With {0,
    // 0, 5} set to 40, any path to that point is 40 long, while one to {0, 0, 5.1} is measured
    // straight.
    std::map<std::array<float, 3>, float> pathLengths;
    float GetPathLength(const Vector3& from, const Vector3& to) override {
        auto it = pathLengths.find(to);
        return it == pathLengths.end() ? Distance(from, to) : it->second;
    }
    Vector3 GetPointOnNavMesh(const Vector3& xyz) override { return xyz; }
    // The whole way counts as walkable, so the end is always reached.
    Vector3 GetFurthesWalkablePoint(const Vector3&, const Vector3& to) override { return to; }
};

class Utils : public base::Trackable, public core::IAIUtilsHelper {
public:
    // Held by value, so the reference from GetFormationHelper is good only while this object
    // lives. Lengths listed here take effect both through that helper and through GetPathLength
    // below.
    Navigation navigation;

    base::Ref<core::IFormationHelper> GetFormationHelper() override { return navigation; }
    // Finds nothing, whatever the unit; a test that needs a distance writes it into the AIUnit.
    std::optional<core::UnitDistance> GetClosestEnemyUnitDistance(base::Ref<core::IAIUnitHelper>) override {
        return std::nullopt;
    }
    int GetEnemyUnitCountAtBase(base::Ref<core::ITeamBaseHelper>,
                                const std::vector<base::Ref<core::IUnitHelper>>&) override {
        return 0;
    }
    // Positions and range are not looked at: this query and the ally and threat queries below come
    // back empty even when units stand close by.
    std::vector<base::Ref<core::IUnitHelper>> GetUnitsInRange(
        const std::vector<base::Ref<core::IUnitHelper>>&, const Vector3&, float) override {
        return {};
    }
    Refs GetAIUnitsInRange(const Refs&, const Vector3&, float) override { return {}; }
    Refs GetAllyUnitsInRange(base::Ref<core::IAIUnitHelper>, float) override { return {}; }
    Refs GetAllyUnits(base::Ref<core::IAIUnitHelper>, const Refs&) override { return {}; }
    Refs GetAllyUnitsInRange(base::Ref<core::IAIUnitHelper>, const Refs&, float) override { return {}; }
    std::vector<base::Ref<core::IUnitHelper>> GetEnemyUnitsInThreatRange(
        base::Ref<core::IAIUnitHelper>) override {
        return {};
    }
    // Compares straight distances and ignores the listed path lengths. The first of equally near
    // enemies wins, and an empty list gives null.
    base::Ref<core::IUnitHelper> GetClosestEnemyUnit(
        const Vector3& from, const std::vector<base::Ref<core::IUnitHelper>>& enemies) override {
        base::Ref<core::IUnitHelper> best;
        for (const auto& enemy : enemies)
            if (!best || Distance(from, enemy->GetPosition()) < Distance(from, best->GetPosition()))
                best = enemy;
        return best;
    }
    base::Ref<core::ITeamBaseHelper> GetClosestEnemyBase(const Vector3&,
                                                         const std::vector<base::Ref<core::ITeamBaseHelper>>&,
                                                         int, int) override {
        return nullptr;
    }
    // The path is a single step to its end.
    Vector3 GetPath(const Vector3&, const Vector3& to) override { return to; }
    float GetPathLength(const Vector3& from, const Vector3& to) override {
        return navigation.GetPathLength(from, to);
    }
    Vector3 GetPointOnNavMesh(const Vector3& xyz) override { return xyz; }
};

class MockTurnHelper : public base::Trackable, public core::ITeamAITurnHelper {
public:
    MOCK_METHOD(base::Ref<core::IAITeamHelper>, GetAITeamHelper, (), (override));
    MOCK_METHOD(core::ExpertiseConfig, GetTeamExpertise, (int), (override));
    MOCK_METHOD(bool, IsMine, (), (override));
    // A mocked void method does nothing unless told to, so neither the steps nor the completion
    // callback run until the test supplies an action that calls them. The same holds for the
    // callback of GetAIUnitDecisionsAsync.
    MOCK_METHOD(void, RunOverFrames, (std::vector<std::function<void()>>, std::function<void()>), (override));
    MOCK_METHOD(void, GetAIUnitDecisionsAsync, (std::function<void(Refs)>), (override));
    // Without an answer set this returns a null pointer, meaning no squad.
    MOCK_METHOD(core::Squad*, FindSquad, (const core::Guid&), (override));
    MOCK_METHOD(int, GetSquadCount, (), (override));
    MOCK_METHOD(void, LogAction, (base::Ref<core::IAIAction>), (override));
    MOCK_METHOD(void, LogError, (const std::string&), (override));
};

/// The AI team's queries and its tree, as gmock methods; the team tree's owner too.
class MockAITeam : public base::Trackable, public core::IAITeamHelper, public core::ITreeOwner {
public:
    // Does nothing by default, so a test that expects the team to decide sets what
    // GetPendingAction returns; otherwise that is an empty reference.
    MOCK_METHOD(void, StartDecisionTree, (), (override));
    MOCK_METHOD(base::Ref<core::IAIAction>, GetPendingAction, (), (override));
    MOCK_METHOD(base::Ref<core::IAIUtilsHelper>, GetAIUtilsHelper, (), (override));
    MOCK_METHOD(base::Ref<core::ITeamHelper>, GetTeam, (), (override));
    // The list queries return empty lists until the test gives them an answer.
    MOCK_METHOD(Refs, GetAITeamUnitsAll, (), (override));
    MOCK_METHOD(std::vector<base::Ref<core::IUnitHelper>>, GetTeamUnitsAll, (), (override));
    MOCK_METHOD(std::vector<base::Ref<core::IUnitHelper>>, GetEnemyUnitsAll, (), (override));
    MOCK_METHOD(std::vector<base::Ref<core::ITeamBaseHelper>>, GetTeamBasesAll, (), (override));
    MOCK_METHOD(std::vector<base::Ref<core::ITeamBaseHelper>>, GetEnemyBasesAll, (), (override));
    MOCK_METHOD(std::vector<base::Ref<core::IObstacleHelper>>, GetObstaclesAll, (), (override));
    MOCK_METHOD(std::vector<base::Ref<core::IDestructibleHelper>>, GetDestructiblesAll, (), (override));
    MOCK_METHOD(base::Ref<core::ICoverNavigatorHelper>, GetCoverNavigator, (), (override));
    MOCK_METHOD(std::vector<base::Ref<core::IResourceHelper>>, GetTeamResources, (), (override));
    MOCK_METHOD(base::Ref<core::IDeploymentManagerHelper>, GetDeploymentManager, (), (override));
    MOCK_METHOD(int, GetSquadCount, (), (override));
    MOCK_METHOD(core::Squad*, FindSquad, (const core::Guid&), (override));
    // Nothing is remembered: GetUnitToDeploy does not return what was set here unless the test
    // links the two.
    MOCK_METHOD(void, SetUnitToDeploy, (base::Ref<core::IUnitHelper>), (override));
    MOCK_METHOD(void, SetUnitTypeToDeploy, (core::UnitType), (override));
    MOCK_METHOD(base::Ref<core::IUnitHelper>, GetUnitToDeploy, (), (override));
    MOCK_METHOD(base::Ref<core::IAIUnitHelper>, GetCurrentCommander, (), (override));
    MOCK_METHOD(base::Ref<core::IAIUnitHelper>, GetFormationLeader, (), (override));
    MOCK_METHOD(bool, HaveMaxUnits, (), (override));
    MOCK_METHOD(void, AddPendingAction, (base::Ref<core::IAIAction>), (override));
    MOCK_METHOD(void, AppendDecisionPath, (const std::string&), (override));
    // gmock has no default value for a returned reference, so a test whose code reaches the log
    // must supply one.
    MOCK_METHOD(core::AILogger&, GetLog, (), (override));
};

// The calls have no effect of their own; tests use it to check whether and how often a turn is
// completed or ended.
class MockTeamTurnAction : public base::Trackable, public core::ITeamTurnActionHelper {
public:
    MOCK_METHOD(void, CompleteTurn, (), (override));
    MOCK_METHOD(void, EndTurn, (), (override));
    MOCK_METHOD(void, HandleAllTeamUnitsDestroyed, (), (override));
};

/// A base at a point, owned by nobody unless told.
class Base : public battle_fakes::MockBase {
public:
    explicit Base(Vector3 at) : at(at) {
        // Reads the field at the time of each call, so a base moved later by writing `at` reports
        // its new place; a plain Return would keep the first one. `this->` is needed because the
        // parameter of the same name is gone once the constructor ends.
        ON_CALL(*this, GetPosition()).WillByDefault(testing::ReturnPointee(&this->at));
    }
    Vector3 at;
};

}  // namespace squad_fakes
