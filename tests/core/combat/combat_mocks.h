/*
 * Gives tests parts whose answers and events they control. A mocked method returns gmock's
 * default, such as 0, false or an empty Ref, until a test sets an answer with ON_CALL, and by
 * itself it stores nothing for the getters to return. The event accessors are real and return
 * public members, so a test raises the member to play the part's side of an event. The classes do
 * not know each other; a test joins them by making a mock unit hand them out.
 */
#pragma once
/// gmock stand-ins for a unit's health, weapon and command, for the combat
/// controllers' tests.

#include <gmock/gmock.h>

#include "base/ref.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/destruction/i_health_view_helper.h"
#include "core/destruction/i_network_destructible_helper.h"
#include "core/destruction/i_unit_destruct_helper.h"
#include "core/unit/i_unit_command_helper.h"

namespace varnholt::kestrane::core::testing_support {

// One object can be handed out through either interface, so a test's unit answers from the same
// health whichever way it is asked.
class MockDestructible : public base::Trackable,
                         public IUnitDestructHelper,
                         public INetworkDestructibleHelper {
public:
    MOCK_METHOD(int, GetInstanceId, (), (override));
    MOCK_METHOD(float, GetHealth, (), (override));
    MOCK_METHOD(float, GetResistivity, (), (override));
    MOCK_METHOD(void, ApplyDamage, (float), (override));
    MOCK_METHOD(void, AddHealth, (float), (override));
    MOCK_METHOD(void, ResetHealth, (), (override));
    MOCK_METHOD(bool, HealthDepleted, (), (override));
    MOCK_METHOD(void, HandleHealthChanged, (float, float), (override));
    MOCK_METHOD(void, HandleDestroy, (), (override));
    MOCK_METHOD(void, HandleDoDestruct, (), (override));
    MOCK_METHOD(Vector3, GetPosition, (), (override));
    MOCK_METHOD(int, GetNetworkId, (), (override));
    MOCK_METHOD(void, TransferOwner, (int), (override));
    MOCK_METHOD(bool, IsMine, (), (override));
    HealthChangedEventHandler& OnHealthChanged() override { return onHealthChanged; }
    DestructEventHandler& OnDestruct() override { return onDestruct; }
    HealthChangedEventHandler onHealthChanged;
    DestructEventHandler onDestruct;
};

class MockHealthView : public base::Trackable, public IHealthViewHelper {
public:
    MOCK_METHOD(Vector3, GetCurrentScale, (), (override));
    MOCK_METHOD(void, SetScale, (const Vector3&), (override));
};

class MockCombat : public base::Trackable, public IUnitCombatHelper {
public:
    MOCK_METHOD(base::Ref<ITargetableHelper>, GetCurrentTarget, (), (override));
    MOCK_METHOD(Vector3, GetTargetPosition, (), (override));
    // Not linked to GetCurrentTarget(): a test that needs the target kept has to store it and
    // return it.
    MOCK_METHOD(void, SetTarget, (base::Ref<ITargetableHelper>), (override));
    MOCK_METHOD(base::Ref<IProjectileHelper>, GetProjectile, (), (override));
    MOCK_METHOD(int, GetShotsPerRound, (), (override));
    // The default of 0 leaves no rounds to fight, so a test that wants a combat to go on has to
    // set a number.
    MOCK_METHOD(int, GetMaxRounds, (), (override));
    MOCK_METHOD(float, GetBonusRange, (), (override));
    MOCK_METHOD(base::Ref<IProjectileHelper>, EmitProjectile, (base::Ref<ITargetableHelper>), (override));
    MOCK_METHOD(base::Ref<ICombatViewPoint>, GetCombatViewPoint, (), (override));
    MOCK_METHOD(Vector3, GetCombatViewPosition, (base::Ref<ICombatViewPoint>), (override));
    // The type stands in parentheses because the macro would otherwise split it at its comma.
    MOCK_METHOD((std::array<float, 4>), GetCombatViewRotation, (base::Ref<ICombatViewPoint>), (override));
    MOCK_METHOD(base::Ref<IAttackableHelper>, GetAttackable, (), (override));
    MOCK_METHOD(base::Ref<IUnitCommandHelper>, GetUnitCommandHelper, (), (override));
    MOCK_METHOD(base::Ref<IUnitDestructHelper>, GetUnitDestructHelper, (), (override));
    MOCK_METHOD(void, Reset, (), (override));
    MOCK_METHOD(float, GetDamage, (), (override));
    MOCK_METHOD(void, SetDamage, (float), (override));
    MOCK_METHOD(float, GetRange, (), (override));
    MOCK_METHOD(float, GetThreatRange, (), (override));
    MOCK_METHOD(float, GetAccuracyModifier, (), (override));
    MOCK_METHOD(void, HandleUnitDestroyed, (), (override));
    // Records the call but does not raise onTargetDestroyed; to report a kill a test raises that
    // event directly.
    MOCK_METHOD(void, HandleTargetDestroyed, (), (override));
    MOCK_METHOD(bool, HasCombatView, (), (override));
    // The callback is dropped by default, so a sequence that waits for it stands still until a
    // test's action runs it; the same holds for HandleStartAttack().
    MOCK_METHOD(void, HandleStartFaceOff, (std::function<void()>, bool), (override));
    MOCK_METHOD(void, HandleStartAttack, (base::Ref<ITargetableHelper>, float, std::function<void()>),
                (override));
    MOCK_METHOD(void, HandleUnitCombatEnded, (), (override));
    MOCK_METHOD(bool, ValidateTarget, (), (override));
    UnitDestroyedEventHandler& OnUnitDestroyed() override { return onUnitDestroyed; }
    UnitDestroyedEventHandler& OnTargetDestroyed() override { return onTargetDestroyed; }
    UnitCombatEventHandler& OnCombatBegin() override { return onCombatBegin; }
    UnitDestroyedEventHandler onUnitDestroyed;
    UnitDestroyedEventHandler onTargetDestroyed;
    UnitCombatEventHandler onCombatBegin;
};

class MockCommand : public base::Trackable, public IUnitCommandHelper {
public:
    MOCK_METHOD(base::Ref<IUnitHelper>, GetUnit, (), (override));
    MOCK_METHOD(UnitRank, GetUnitRank, (), (override));
    MOCK_METHOD(void, SetUnitRank, (UnitRank), (override));
    MOCK_METHOD(float, GetCommandRange, (), (override));
    MOCK_METHOD(base::Ref<IUnitHelper>, GetCommandUnit, (), (override));
    MOCK_METHOD(void, SetCommandUnit, (base::Ref<IUnitHelper>), (override));
    MOCK_METHOD(void, InitSubUnits, (const std::vector<base::Ref<IUnitHelper>>&), (override));
    // Overloaded with the version above, and the empty argument list is what tells gmock which one
    // an ON_CALL means.
    MOCK_METHOD(void, InitSubUnits, (), (override));
    // Starts as an optional without a value, which is not the same as a squad with no units.
    MOCK_METHOD((std::optional<std::vector<base::Ref<IUnitHelper>>>), GetCurrentSubUnits, (), (override));
    MOCK_METHOD(std::vector<base::Ref<IUnitHelper>>, GetSubUnits, (), (override));
    MOCK_METHOD(void, CancelCurrentSubUnits, (), (override));
};

}  // namespace varnholt::kestrane::core::testing_support
