/*
 * Provides gmock doubles through which the AI code can be run without the engine. A test sets
 * answers with ON_CALL or expectations with EXPECT_CALL and passes the mock in as the interface.
 * The mocks hold no state: a setter records its call and does not change what the matching getter
 * returns. Without an action, a call returns gmock's default, such as false, 0, a null pointer, an
 * empty vector or an empty optional. Each method is marked override, so a changed interface
 * signature stops the build here instead of leaving a mock that is never called.
 */
#pragma once
/// gmock stand-ins for the AI's interfaces: an AI unit, an AI team, the AI utilities
/// and a squad's formation, for the engine-free AI tests.

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <vector>

#include "base/ref.h"
#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_ai_utils_helper.h"
#include "core/ai/i_formation_controller.h"
#include "core/ai/squad.h"

namespace varnholt::kestrane::core::testing_support {

// Adds base::Trackable beside the interface so that a base::Ref to the mock turns false once the
// mock is destroyed. Calls without an expectation print a warning unless the mock is wrapped in
// testing::NiceMock.
class MockAIUnit : public base::Trackable, public IAIUnitHelper {
public:
    MOCK_METHOD(base::Ref<IUnitHelper>, GetUnit, (), (override));
    MOCK_METHOD(base::Ref<ITeamHelper>, GetTeam, (), (override));
    MOCK_METHOD(base::Ref<IAITeamHelper>, GetAITeam, (), (override));
    MOCK_METHOD(bool, IsAwake, (), (override));
    MOCK_METHOD(void, SetAwake, (bool), (override));
    MOCK_METHOD(void, InitTurn, (), (override));
    // The default action drops the callback, so code that waits for the tree to finish goes no
    // further. A test that needs the continuation has to run it, for instance with
    // testing::InvokeArgument<0>().
    MOCK_METHOD(void, StartDecisionTreeAsync, (std::function<void()>), (override));
    MOCK_METHOD(void, DoDecisionTree, (), (override));
    // The macro splits its arguments at bare commas. These types have none inside their angle
    // brackets; a type such as std::pair<A, B> would need its own parentheses.
    MOCK_METHOD(void, HandleTurnBegin,
                (const std::vector<base::Ref<IAIUnitHelper>>&, const std::vector<base::Ref<IUnitHelper>>&,
                 const std::vector<base::Ref<ITeamBaseHelper>>&,
                 const std::vector<base::Ref<ITeamBaseHelper>>&),
                (override));
    MOCK_METHOD(void, AddDestructibles, (const std::vector<base::Ref<IDestructibleHelper>>&), (override));
    MOCK_METHOD(std::vector<base::Ref<IDestructibleHelper>>, GetDestructibles, (), (override));
    // An empty optional by default, which means no enemy distance is known rather than a distance
    // of 0. This answer and GetClosestEnemyUnit are set separately, so a test that uses both has
    // to keep them in agreement.
    MOCK_METHOD(std::optional<UnitDistance>, GetClosestEnemyUnitDistance, (), (override));
    MOCK_METHOD(void, SetClosestEnemyUnitDistance, (const UnitDistance&), (override));
    MOCK_METHOD(std::optional<BaseDistance>, GetClosestEnemyBaseDistance, (), (override));
    MOCK_METHOD(std::vector<BaseDistance>, GetEnemyBaseDistances, (), (override));
    MOCK_METHOD(std::vector<BaseDistance>, GetTeamBaseDistances, (), (override));
    MOCK_METHOD(void, SetClosestEnemyBaseDistance, (const BaseDistance&), (override));
    MOCK_METHOD(void, AddTargets, (const std::vector<base::Ref<ITargetableHelper>>&), (override));
    MOCK_METHOD(std::vector<base::Ref<ITargetableHelper>>, GetTargets, (), (override));
    MOCK_METHOD(void, AddThreats, (const std::vector<base::Ref<IUnitHelper>>&), (override));
    MOCK_METHOD(std::vector<base::Ref<IUnitHelper>>, GetThreats, (), (override));
    MOCK_METHOD(void, SetCurrentSquad, (const Guid&), (override));
    // Returns a default-constructed Guid until told otherwise, even after SetCurrentSquad. To have
    // the id remembered, a test must store it in the setter's action and return it here.
    MOCK_METHOD(Guid, GetCurrentSquad, (), (override));
    MOCK_METHOD(base::Ref<IUnitHelper>, GetClosestEnemyUnit, (), (override));
    MOCK_METHOD(void, SetClosestEnemyUnit, (base::Ref<IUnitHelper>), (override));
    MOCK_METHOD(void, SetBaseToCapture, (base::Ref<ITeamBaseHelper>), (override));
    MOCK_METHOD(base::Ref<ITeamBaseHelper>, GetBaseToCapture, (), (override));
    MOCK_METHOD(Vector3, GetMoveToWithinObstacles, (const Vector3&, const Vector3&), (override));
    MOCK_METHOD(Vector3, SampleNavMeshPosition, (const Vector3&), (override));
    MOCK_METHOD(base::Ref<IAIAction>, GetPendingAction, (), (override));
    // Returns a reference, for which gmock has no default value. A test must supply a logger, for
    // instance with testing::ReturnRef, before the code under test asks for it, or the call fails
    // at run time; the logger has to outlive the mock's use.
    MOCK_METHOD(AILogger&, GetAILogger, (), (override));
};

/// The AI team; `Base` lets a component carry it on a stage.
template <class Base = base::Trackable>
class MockAITeamOf : public Base, public IAITeamHelper {
public:
    // Base is default-constructed and none of its constructors are passed on, so a Base that needs
    // arguments cannot be used as it stands.
    MOCK_METHOD(void, StartDecisionTree, (), (override));
    MOCK_METHOD(base::Ref<IAIAction>, GetPendingAction, (), (override));
    MOCK_METHOD(base::Ref<IAIUtilsHelper>, GetAIUtilsHelper, (), (override));
    MOCK_METHOD(base::Ref<ITeamHelper>, GetTeam, (), (override));
    // The list getters are independent of one another. A unit put in the AI list does not appear
    // in GetTeamUnitsAll or raise any count unless the test sets those answers too.
    MOCK_METHOD(std::vector<base::Ref<IAIUnitHelper>>, GetAITeamUnitsAll, (), (override));
    MOCK_METHOD(std::vector<base::Ref<IUnitHelper>>, GetTeamUnitsAll, (), (override));
    MOCK_METHOD(std::vector<base::Ref<IUnitHelper>>, GetEnemyUnitsAll, (), (override));
    MOCK_METHOD(std::vector<base::Ref<ITeamBaseHelper>>, GetTeamBasesAll, (), (override));
    MOCK_METHOD(std::vector<base::Ref<ITeamBaseHelper>>, GetEnemyBasesAll, (), (override));
    MOCK_METHOD(std::vector<base::Ref<IObstacleHelper>>, GetObstaclesAll, (), (override));
    MOCK_METHOD(std::vector<base::Ref<IDestructibleHelper>>, GetDestructiblesAll, (), (override));
    MOCK_METHOD(base::Ref<ICoverNavigatorHelper>, GetCoverNavigator, (), (override));
    MOCK_METHOD(std::vector<base::Ref<IResourceHelper>>, GetTeamResources, (), (override));
    MOCK_METHOD(base::Ref<IDeploymentManagerHelper>, GetDeploymentManager, (), (override));
    MOCK_METHOD(int, GetSquadCount, (), (override));
    // Hands out a plain pointer that the mock does not own; null, the default, stands for no such
    // squad. The Squad a test returns must stay alive as long as the code may use it.
    MOCK_METHOD(Squad*, FindSquad, (const Guid&), (override));
    MOCK_METHOD(void, SetUnitToDeploy, (base::Ref<IUnitHelper>), (override));
    MOCK_METHOD(void, SetUnitTypeToDeploy, (UnitType), (override));
    MOCK_METHOD(base::Ref<IUnitHelper>, GetUnitToDeploy, (), (override));
    MOCK_METHOD(base::Ref<IAIUnitHelper>, GetCurrentCommander, (), (override));
    MOCK_METHOD(base::Ref<IAIUnitHelper>, GetFormationLeader, (), (override));
    MOCK_METHOD(bool, HaveMaxUnits, (), (override));
};
using MockAITeam = MockAITeamOf<>;

class MockAIUtils : public base::Trackable, public IAIUtilsHelper {
public:
    MOCK_METHOD(base::Ref<IFormationHelper>, GetFormationHelper, (), (override));
    MOCK_METHOD(std::optional<UnitDistance>, GetClosestEnemyUnitDistance, (base::Ref<IAIUnitHelper>),
                (override));
    MOCK_METHOD(int, GetEnemyUnitCountAtBase,
                (base::Ref<ITeamBaseHelper>, const std::vector<base::Ref<IUnitHelper>>&), (override));
    MOCK_METHOD(std::vector<base::Ref<IUnitHelper>>, GetUnitsInRange,
                (const std::vector<base::Ref<IUnitHelper>>&, const Vector3&, float), (override));
    MOCK_METHOD(std::vector<base::Ref<IAIUnitHelper>>, GetAIUnitsInRange,
                (const std::vector<base::Ref<IAIUnitHelper>>&, const Vector3&, float), (override));
    // Has a second overload below with the unit list passed in. gmock tells the two apart by the
    // number of arguments, so an expectation must spell them out, as in GetAllyUnitsInRange(_, _);
    // the bare method name is ambiguous.
    MOCK_METHOD(std::vector<base::Ref<IAIUnitHelper>>, GetAllyUnitsInRange, (base::Ref<IAIUnitHelper>, float),
                (override));
    MOCK_METHOD(std::vector<base::Ref<IAIUnitHelper>>, GetAllyUnits,
                (base::Ref<IAIUnitHelper>, const std::vector<base::Ref<IAIUnitHelper>>&), (override));
    MOCK_METHOD(std::vector<base::Ref<IAIUnitHelper>>, GetAllyUnitsInRange,
                (base::Ref<IAIUnitHelper>, const std::vector<base::Ref<IAIUnitHelper>>&, float), (override));
    MOCK_METHOD(std::vector<base::Ref<IUnitHelper>>, GetEnemyUnitsInThreatRange, (base::Ref<IAIUnitHelper>),
                (override));
    MOCK_METHOD(base::Ref<IUnitHelper>, GetClosestEnemyUnit,
                (const Vector3&, const std::vector<base::Ref<IUnitHelper>>&), (override));
    MOCK_METHOD(base::Ref<ITeamBaseHelper>, GetClosestEnemyBase,
                (const Vector3&, const std::vector<base::Ref<ITeamBaseHelper>>&, int, int), (override));
    MOCK_METHOD(Vector3, GetPath, (const Vector3&, const Vector3&), (override));
    // Defaults to 0 for any pair of points, so every target looks equally near. Tests in which the
    // path decides a choice need explicit lengths.
    MOCK_METHOD(float, GetPathLength, (const Vector3&, const Vector3&), (override));
    MOCK_METHOD(Vector3, GetPointOnNavMesh, (const Vector3&), (override));
};

// Unlike the mocks above, it adds no base::Trackable itself; the interface is its one direct base.
class MockFormationController : public IFormationController {
public:
    MOCK_METHOD(void, SetLeader, (base::Ref<IAIUnitHelper>), (override));
    // An empty optional means the formation has no focus. SetFocus does not change this answer.
    MOCK_METHOD(std::optional<Vector3>, GetFocus, (), (override));
    MOCK_METHOD(void, SetFocus, (const Vector3&), (override));
    MOCK_METHOD(float, GetMinSpacing, (), (override));
    MOCK_METHOD(void, SetSpacing, (float, float), (override));
    MOCK_METHOD(int, GetFormationCountMax, (), (override));
    MOCK_METHOD(void, InitFormationPositions, (), (override));
    MOCK_METHOD(std::optional<Vector3>, GetFormationPosition, (int), (override));
    MOCK_METHOD(std::vector<base::Ref<IAIUnitHelper>>, GetUnitsInFormation,
                (const std::vector<base::Ref<IAIUnitHelper>>&), (override));
    // False by default, so the formation counts as incomplete until a test says otherwise. The
    // logger comes in by reference and the mock writes nothing to it, so log text from a real
    // formation will be absent.
    MOCK_METHOD(bool, FormationIsComplete, (const std::vector<base::Ref<IAIUnitHelper>>&, AILogger&),
                (override));
    MOCK_METHOD(std::optional<Vector3>, GetNextFormationPosition,
                (const std::vector<base::Ref<IAIUnitHelper>>&), (override));
    MOCK_METHOD(bool, UnitIsFormedUp,
                (base::Ref<IAIUnitHelper>, const std::vector<base::Ref<IAIUnitHelper>>&), (override));
};

}  // namespace varnholt::kestrane::core::testing_support
