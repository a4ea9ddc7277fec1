/*
 * Lets the controller tests watch and script calls on a unit, its spawn effect, its parachute and
 * its movement without an engine behind them. Each mock derives from base::Trackable beside its
 * interface, and the tests hand it over wrapped in a base::Ref. A method without an action returns
 * its type's default value, and a void one does nothing. The event getters are written by hand
 * over real handlers, because gmock has no default for a returned reference.
 */
#pragma once
/// gmock stand-ins for a unit and its spawn effect, for the unit controllers' tests.

#include <gmock/gmock.h>

#include "base/ref.h"
#include "core/unit/i_spawn_effect_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/unit/i_unit_move_helper.h"

namespace varnholt::kestrane::core::testing_support {

// Without ON_CALL it describes a unit that does little: the bool methods return false, so it is
// neither active nor valid, and the numbers are zero. A test must set whatever its controller
// relies on.
class MockUnit : public base::Trackable, public IUnitHelper {
public:
    MOCK_METHOD(bool, IsActive, (), (override));
    MOCK_METHOD(float, GetMoveSpeed, (), (override));
    MOCK_METHOD(Vector3, GetForward, (), (override));
    MOCK_METHOD(base::Ref<IDestructibleHelper>, GetDestructibleHelper, (), (override));
    MOCK_METHOD(int, GetInstanceId, (), (override));
    MOCK_METHOD(Vector3, GetTargetPointXYZ, (), (override));
    MOCK_METHOD(bool, Validate, (), (override));
    MOCK_METHOD(UnitType, GetUnitType, (), (override));
    MOCK_METHOD(void, EvaluateValidate, (), (override));
    MOCK_METHOD(bool, IsGroundUnit, (), (override));
    MOCK_METHOD(float, GetMoveRange, (), (override));
    MOCK_METHOD(float, GetCombatRange, (), (override));
    MOCK_METHOD(int, GetUnitRank, (), (override));
    MOCK_METHOD(int, GetTeamId, (), (override));
    MOCK_METHOD(std::string, GetName, (), (override));
    MOCK_METHOD(float, GetMass, (), (override));
    MOCK_METHOD(void, Activate, (), (override));
    MOCK_METHOD(void, MoveTo, (const Vector3&), (override));
    MOCK_METHOD(void, LookAt, (const Vector3&), (override));
    MOCK_METHOD(Vector3, GetPosition, (), (override));
    MOCK_METHOD(void, SetPosition, (const Vector3&), (override));
    // The return type stands in its own parentheses because the comma in std::array<float, 4>
    // would otherwise split it into two macro arguments.
    MOCK_METHOD((std::array<float, 4>), GetRotation, (), (override));
    MOCK_METHOD(void, SetPositionOnNavMesh, (const Vector3&), (override));
    MOCK_METHOD(Vector3, GetScreenPosition, (), (override));
    MOCK_METHOD(Vector3, GetProjectileOrigin, (), (override));
    MOCK_METHOD(void, EnableAutoNavigate, (), (override));
    MOCK_METHOD(base::Ref<ITargetableHelper>, GetTargetable, (), (override));
    MOCK_METHOD(base::Ref<IUnitViewHelper>, GetUnitViewHelper, (), (override));
    MOCK_METHOD(base::Ref<IUnitMoveHelper>, GetMoveHelper, (), (override));
    MOCK_METHOD(base::Ref<IUnitCombatHelper>, GetCombatHelper, (), (override));
    MOCK_METHOD(base::Ref<IUnitDestructHelper>, GetDestructHelper, (), (override));
    MOCK_METHOD(base::Ref<IUnitCommandHelper>, GetCommandHelper, (), (override));
    // Returns an empty Ref unless a test sets it, and a spawn then completes at once. Tests of a
    // landing must return a MockSpawnEffect here.
    MOCK_METHOD(base::Ref<ISpawnEffectHelper>, GetSpawnEffectHelper, (), (override));
    MOCK_METHOD(void, DestroyUnit, (), (override));
    MOCK_METHOD(void, SetAttackPointPosition, (const Vector3&), (override));
    MOCK_METHOD(void, ApplyCombatDamage, (base::Ref<IUnitHelper>, float), (override));
    MOCK_METHOD(void, TryApplyThrowForce, (const Vector3&), (override));
    MOCK_METHOD(void, TryApplyExplosionForce, (float, const Vector3&, float, float), (override));
    MOCK_METHOD(base::Ref<IAIUnitHelper>, GetAIUnitHelper, (), (override));
};

// Serves two sides: the effect controllers call its mocked methods, while UnitSpawnController
// listens to its event.
class MockSpawnEffect : public base::Trackable, public ISpawnEffectHelper {
public:
    MOCK_METHOD(bool, IsSpawning, (), (override));
    MOCK_METHOD(Vector3, GetSpawnPointOnTerrain, (const Vector3&), (override));
    MOCK_METHOD(void, StartSpawnEffect, (const Vector3&), (override));
    MOCK_METHOD(base::Ref<IUnitHelper>, GetUnit, (), (override));
    // Mocked, so it only records the call and doesn't raise onComplete. A test that needs the
    // event raises it itself.
    MOCK_METHOD(void, HandleSpawnEffectComplete, (const SpawnEventArgs&), (override));
    SpawnEffectCompleteHandler& OnSpawnEffectComplete() override { return onComplete; }
    // A real handler, public so that a test can play the landing with onComplete.Raise.
    SpawnEffectCompleteHandler onComplete;
};

// Its one call can be placed in a sequence with those of a MockSpawnEffect, which is how the order
// of canopy and report is checked.
class MockParachute : public base::Trackable, public IParachuteSpawnEffectHelper {
public:
    MOCK_METHOD(void, DestroyParachute, (), (override));
};

class MockMove : public base::Trackable, public IUnitMoveHelper {
public:
    MOCK_METHOD(float, GetRange, (), (override));
    // The two overloads differ in result as well as in arguments: by default this one gives an
    // empty optional and the two-point one gives 0. An expectation picks one by its number of
    // arguments.
    MOCK_METHOD(std::optional<float>, GetPathLength, (const Vector3&), (override));
    MOCK_METHOD(float, GetPathLength, (const Vector3&, const Vector3&), (override));
    MOCK_METHOD(Vector3, GetFurthesWalkablePoint, (const Vector3&, const Vector3&, float), (override));
    MOCK_METHOD(Vector3, GetFurthesWalkablePoint, (const Vector3&, const Vector3&), (override));
    MOCK_METHOD(Vector3, GetUnitPositionOnMap, (const Vector3&), (override));
    MOCK_METHOD(float, GetMoveSpeed, (), (override));
    MOCK_METHOD(void, SetMoveSpeed, (float), (override));
    MOCK_METHOD(void, InitMove, (const Vector3&), (override));
    MOCK_METHOD(void, EnableAutoNavigate, (), (override));
    MOCK_METHOD(void, UpdateMove, (const Vector3&), (override));
    // The default action drops the function without running it, so a test that waits for it must
    // set an action that calls it.
    MOCK_METHOD(void, HandleStartAutoNavigate, (std::function<void()>), (override));
    MOCK_METHOD(void, HandleMoveBegin, (), (override));
    MOCK_METHOD(void, HandleMoveComplete, (), (override));
    MOCK_METHOD(void, HandleMoveRangeChanged, (), (override));
    // The three getters share one handler. A listener added through any of them hears every raise,
    // so a test can't tell from the handler which event was meant.
    MoveOrderEventHandler& OnRangeChanged() override { return events; }
    MoveOrderEventHandler& OnMoveInitiated() override { return events; }
    MoveOrderEventHandler& OnMoveComplete() override { return events; }
    MoveOrderEventHandler events;
};

}  // namespace varnholt::kestrane::core::testing_support
