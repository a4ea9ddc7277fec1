/*
 * Plays the phases of a combat against a CombatManagerController with mock units, manager and
 * camera. StartCombat() hands out targets and squads and lists the units it waits for; they report
 * back one at a time, then HandleFaceOffComplete() leads to the attack and HandleCombatComplete()
 * to the reset. When there is a camera and the attacker has a combat view, the flights in between
 * end in callbacks, which the tests catch and run by hand. The Side objects keep the targets and
 * squads they are given, so a test can read the result as state as well as through expected calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/i_camera_fly_to_helper.h"
#include "camera/i_camera_helper.h"
#include "core/combat/combat_manager_controller.h"
#include "core/combat/combat_mocks.h"
#include "core/input/i_player_camera_input_helper.h"
#include "core/unit/unit_mocks.h"
#include "core/views/i_camera_reset_view_helper.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace camera = varnholt::core;
using core::testing_support::MockCombat;
using core::testing_support::MockCommand;
using core::testing_support::MockDestructible;
using core::testing_support::MockUnit;
using ::testing::_;
using ::testing::InSequence;
using ::testing::NiceMock;
using ::testing::Return;
using ::testing::SaveArg;
using UnitRef = base::Ref<core::IUnitHelper>;
using Units = std::vector<UnitRef>;

// Compares identity, not value: the argument is a Ref and object a plain pointer. It also works
// where the Ref is to a target and the pointer is to a unit, since the unit pointer converts to
// its base.
MATCHER_P(Is, object, "") {
    return arg.Get() == object;
}

class MockManager : public base::Trackable, public core::ICombatManagerHelper {
public:
    MOCK_METHOD(void, StartCombat, (UnitRef, base::Ref<core::ITargetableHelper>, bool), (override));
    MOCK_METHOD(void, HandleStartFaceOff, (Units), (override));
    MOCK_METHOD(void, HandleStartAttack, (UnitRef, base::Ref<core::ITargetableHelper>, Units), (override));
    MOCK_METHOD(void, HandleCombatBegin, (UnitRef, base::Ref<core::ITargetableHelper>), (override));
    MOCK_METHOD(void, HandleCombatComplete, (UnitRef, base::Ref<core::ITargetableHelper>), (override));
    MOCK_METHOD(void, ResetUnit, (UnitRef), (override));
    core::CombatManagerEventHandler& OnCombatBegin() override { return begin; }
    core::CombatManagerEventHandler& OnCombatComplete() override { return complete; }
    core::CombatManagerEventHandler begin, complete;
};

class MockInput : public base::Trackable, public core::IPlayerCameraInputHelper {
public:
    MOCK_METHOD(void, EnablePlayerInput, (), (override));
    MOCK_METHOD(void, DisablePlayerInput, (), (override));
    MOCK_METHOD(void, Freeze, (), (override));
    MOCK_METHOD(void, Unfreeze, (), (override));
};

class MockResetView : public base::Trackable, public core::ICameraResetViewHelper {
public:
    MOCK_METHOD(void, Enable, (), (override));
    MOCK_METHOD(void, Disable, (), (override));
};

class MockCamera : public base::Trackable, public camera::ICameraHelper, public camera::ICameraFlyToHelper {
public:
    MOCK_METHOD(base::Ref<core::IPlayerCameraInputHelper>, GetCameraInputHelper, (), (override));
    MOCK_METHOD((std::array<float, 3>), GetPosition, (), (override));
    MOCK_METHOD(void, Reset, (), (override));
    MOCK_METHOD(bool, IsCombatMode, (), (override));
    // The mock does not run the callback it gets, so a flight lasts until the test calls the saved
    // function.
    MOCK_METHOD(void, StartFlyTo,
                ((const std::array<float, 3>&), (const std::array<float, 4>&), std::function<void()>, bool),
                (override));
    MOCK_METHOD(void, EndFlyTo, (std::function<void()>), (override));
    MOCK_METHOD(void, LerpToFOV, (float), (override));
    camera::CameraHelperEventHandler& OnResetComplete() override { return events; }
    camera::CameraFlyToEventHandler& OnFlyToStart() override { return events; }
    camera::CameraFlyToEventHandler& OnFlyToComplete() override { return events; }
    camera::CameraFlyToEventHandler& OnFlyBackStart() override { return events; }
    camera::CameraFlyToEventHandler& OnFlyBackComplete() override { return events; }
    // Shared by the five accessors above, so raising it would reach the listeners of them all; the
    // tests follow the flights through the callbacks instead.
    base::Event<> events;
};

/// A unit with a weapon, a command part and health that keep what they are told.
struct Side {
    // The lambdas read the members at call time, so a test can change depleted or subUnits after
    // construction and the mocks follow. They hold this, so a Side must stay where it was built.
    explicit Side(const std::string& name) {
        ON_CALL(unit, GetName()).WillByDefault(Return(name));
        ON_CALL(unit, Validate()).WillByDefault([this] { return !depleted; });
        ON_CALL(unit, GetCombatHelper()).WillByDefault(Return(base::Ref<core::IUnitCombatHelper>(&combat)));
        ON_CALL(unit, GetCommandHelper())
            .WillByDefault(Return(base::Ref<core::IUnitCommandHelper>(&command)));
        ON_CALL(unit, GetDestructHelper())
            .WillByDefault(Return(base::Ref<core::IUnitDestructHelper>(&health)));
        ON_CALL(unit, GetDestructibleHelper())
            .WillByDefault(Return(base::Ref<core::IDestructibleHelper>(&health)));
        ON_CALL(health, HealthDepleted()).WillByDefault([this] { return depleted; });
        ON_CALL(combat, SetTarget(_)).WillByDefault([this](base::Ref<core::ITargetableHelper> t) {
            target = t;
        });
        ON_CALL(combat, GetCurrentTarget()).WillByDefault([this] { return target; });
        ON_CALL(combat, GetMaxRounds()).WillByDefault(Return(3));
        // A squad appears once it is called up: this copies subUnits into current, and a change to
        // subUnits afterwards has no effect until the next call.
        ON_CALL(command, InitSubUnits()).WillByDefault([this] { current = subUnits; });
        ON_CALL(command, GetCurrentSubUnits()).WillByDefault([this] { return current; });
        ON_CALL(command, CancelCurrentSubUnits()).WillByDefault([this] { current.reset(); });
        ON_CALL(command, SetCommandUnit(_)).WillByDefault([this](UnitRef u) { commandUnit = u; });
        ON_CALL(command, GetCommandUnit()).WillByDefault([this] { return commandUnit; });
    }
    core::IUnitHelper* Unit() { return &unit; }

    NiceMock<MockUnit> unit;
    NiceMock<MockCombat> combat;
    NiceMock<MockCommand> command;
    NiceMock<MockDestructible> health;
    bool depleted = false;
    base::Ref<core::ITargetableHelper> target;
    Units subUnits;
    // Without a value, no squad was called up or it was released; a value holding an empty list
    // means a commander without sub-units.
    std::optional<Units> current;
    UnitRef commandUnit;
};

// Joins the names in list order, so one comparison checks both membership and order. A Ref whose
// unit is gone shows as a dash instead of being followed.
std::string Names(const Units& units) {
    std::string text;
    for (const UnitRef& unit : units)
        text += (text.empty() ? "" : " ") + (unit ? unit->GetName() : std::string("-"));
    return text;
}

class CombatManagerControllerTest : public testing::Test {
protected:
    CombatManagerControllerTest() {
        attacker.subUnits = {a1.Unit()};
        defender.subUnits = {d1.Unit()};
        controller.SetCombatManagerHelper(&manager);
        ON_CALL(cameraMock, GetCameraInputHelper())
            .WillByDefault(Return(base::Ref<core::IPlayerCameraInputHelper>(&input)));
    }
    void WithCamera() {
        controller.SetCameraHelper(&cameraMock);
        controller.SetCameraFlyToHelper(&cameraMock);
        controller.SetCameraResetViewHelper(&resetView);
    }

    Side attacker{"A"}, a1{"a1"}, defender{"D"}, d1{"d1"};
    NiceMock<MockManager> manager;
    NiceMock<MockCamera> cameraMock;
    NiceMock<MockInput> input;
    NiceMock<MockResetView> resetView;
    core::CombatManagerController controller;
};

TEST_F(CombatManagerControllerTest, AMainCombatRunsFromOrdersThroughTheCombatViewToRest) {
    WithCamera();
    Units faceOff, attack;
    {
        // Input and the view reset have to be off before the face-off is ordered, and the begin is
        // announced last; outside this block the order of calls is free again.
        InSequence order;
        EXPECT_CALL(input, DisablePlayerInput());
        EXPECT_CALL(resetView, Disable());
        EXPECT_CALL(manager, HandleStartFaceOff(_)).WillOnce(SaveArg<0>(&faceOff));
        EXPECT_CALL(manager, HandleCombatBegin(Is(attacker.Unit()), Is(defender.Unit())));
    }
    controller.StartCombat(attacker.Unit(), defender.Unit(), true);
    // Each commander stands before its own squad, with the attacking side first.
    EXPECT_EQ(Names(faceOff), "A a1 D d1");
    EXPECT_EQ(attacker.target.Get(), defender.Unit());
    // A sub-unit aims at the enemy commander, not at its opposite number: a1 at D, and below d1 at
    // A.
    EXPECT_EQ(a1.target.Get(), defender.Unit());
    EXPECT_EQ(a1.commandUnit.Get(), attacker.Unit());
    EXPECT_EQ(defender.target.Get(), attacker.Unit());
    EXPECT_EQ(d1.target.Get(), attacker.Unit());
    EXPECT_EQ(d1.commandUnit.Get(), defender.Unit());

    // The face-off empties the list; the flight to the combat view lists it again.
    for (Side* side : {&attacker, &a1, &defender, &d1})
        controller.HandlePendingUnitActionComplete(side->Unit());
    EXPECT_EQ(controller.GetPendingUnitCount(), 0);
    std::function<void()> arrived;
    ON_CALL(attacker.combat, HasCombatView()).WillByDefault(Return(true));
    ON_CALL(attacker.combat, GetCombatViewPosition(_)).WillByDefault(Return(core::Vector3{1, 2, 3}));
    // The attack waits for the flight: arrived is just stored here, and the next phase begins when
    // the test calls it.
    EXPECT_CALL(cameraMock, StartFlyTo(core::Vector3{1, 2, 3}, _, _, true)).WillOnce(SaveArg<2>(&arrived));
    EXPECT_CALL(cameraMock, LerpToFOV(55));
    controller.HandleFaceOffComplete();
    EXPECT_CALL(manager, HandleStartAttack(Is(attacker.Unit()), Is(defender.Unit()), _))
        .WillOnce(SaveArg<2>(&attack));
    arrived();
    EXPECT_EQ(Names(attack), "A a1 D d1");
    EXPECT_FALSE(controller.PendingUnitsCombatComplete());

    // Each side's sequence ends and releases its squad.
    EXPECT_CALL(attacker.combat, HandleUnitCombatEnded()).Times(testing::AtLeast(1));
    controller.HandlePendingUnitActionComplete(attacker.Unit());
    // a1 never reports for itself; it leaves the list through its commander, which takes the list
    // from A a1 D d1 to D d1.
    controller.HandleUnitCombatEnded(attacker.Unit());
    EXPECT_EQ(Names(controller.GetPendingUnits()), "D d1");
    controller.HandlePendingUnitActionComplete(defender.Unit());
    controller.HandleUnitCombatEnded(defender.Unit());
    EXPECT_EQ(controller.GetPendingUnitCount(), 0);

    // As on the way in, the next phase waits for this callback: the resets below belong to the
    // return of the camera.
    std::function<void()> back;
    EXPECT_CALL(cameraMock, EndFlyTo(_)).WillOnce(SaveArg<0>(&back));
    EXPECT_CALL(cameraMock, LerpToFOV(60));
    controller.HandleCombatComplete();
    {
        InSequence order;
        EXPECT_CALL(input, EnablePlayerInput());
        EXPECT_CALL(resetView, Enable());
        EXPECT_CALL(manager, ResetUnit(Is(attacker.Unit())));
        EXPECT_CALL(manager, ResetUnit(Is(a1.Unit())));
        // Cancelling comes after the resets, since it empties the list that names the sub-units
        // still to be reset.
        EXPECT_CALL(attacker.command, CancelCurrentSubUnits());
        EXPECT_CALL(manager, ResetUnit(Is(defender.Unit())));
        EXPECT_CALL(manager, ResetUnit(Is(d1.Unit())));
        EXPECT_CALL(defender.command, CancelCurrentSubUnits());
        // The completion still names who fought.
        EXPECT_CALL(manager, HandleCombatComplete(Is(attacker.Unit()), Is(defender.Unit())));
    }
    back();
    EXPECT_FALSE(controller.GetAttacker());
    EXPECT_FALSE(controller.GetTarget());
    EXPECT_FALSE(attacker.target);
    EXPECT_FALSE(defender.target);
}

TEST_F(CombatManagerControllerTest, WithoutMainCombatOrACameraOnlyTheAttackerSideActsAndNothingFlies) {
    Units faceOff, attack;
    EXPECT_CALL(manager, HandleStartFaceOff(_)).WillOnce(SaveArg<0>(&faceOff));
    controller.StartCombat(attacker.Unit(), defender.Unit(), false);
    EXPECT_EQ(Names(faceOff), "A a1");
    // With the last argument false the defender gets no orders: no target, and no squad, not even
    // an empty one.
    EXPECT_FALSE(defender.target);
    EXPECT_FALSE(defender.current);

    // No combat view: the attack begins at once, with the units listed again.
    WithCamera();
    // A camera alone is not enough: HasCombatView() was given no answer here, and gmock's default
    // for bool is false.
    EXPECT_CALL(cameraMock, StartFlyTo).Times(0);
    EXPECT_CALL(cameraMock, EndFlyTo).Times(0);
    controller.HandlePendingUnitActionComplete(attacker.Unit());
    controller.HandlePendingUnitActionComplete(a1.Unit());
    EXPECT_CALL(manager, HandleStartAttack(Is(attacker.Unit()), Is(defender.Unit()), _))
        .WillOnce(SaveArg<2>(&attack));
    controller.HandleFaceOffComplete();
    // d1 is not in the list because the defender's squad was never called up.
    EXPECT_EQ(Names(attack), "A a1 D");  // the defender, untargeted, finishes at once

    // Nothing flew, so the end comes at once.
    EXPECT_CALL(manager, HandleCombatComplete(Is(attacker.Unit()), Is(defender.Unit())));
    controller.HandleCombatComplete();
    // A and a1 never reported the end of their attack, so the completion itself has to empty the
    // list.
    EXPECT_EQ(controller.GetPendingUnitCount(), 0);
}

TEST_F(CombatManagerControllerTest, ResetSparesTheDeadAndReleasesTheDefendersSquadOnItsOwn) {
    attacker.subUnits.clear();
    controller.StartCombat(attacker.Unit(), defender.Unit(), true);
    attacker.depleted = true;
    // Has to be stated, because a NiceMock lets an unexpected call pass without a word.
    EXPECT_CALL(manager, ResetUnit(Is(attacker.Unit()))).Times(0);
    EXPECT_CALL(manager, ResetUnit(Is(defender.Unit())));
    EXPECT_CALL(manager, ResetUnit(Is(d1.Unit())));
    EXPECT_CALL(defender.combat, HandleUnitCombatEnded());
    controller.Reset();
    EXPECT_FALSE(defender.current);
    EXPECT_EQ(controller.GetPendingUnitCount(), 0);
    EXPECT_FALSE(controller.GetAttacker());
}

TEST_F(CombatManagerControllerTest, UnitsThatAreDestroyedWhilePendingCountAsFinished) {
    // On the heap so that it can be destroyed while the controller still lists it.
    auto gone = std::make_unique<Side>("gone");
    attacker.subUnits = {a1.Unit(), gone->Unit()};
    controller.StartCombat(attacker.Unit(), defender.Unit(), true);
    EXPECT_EQ(controller.GetPendingUnitCount(), 5);
    // The test makes no call to announce this; the dead Ref has to be gone when the list is next
    // read, or a dash would show up between a1 and D.
    gone.reset();
    EXPECT_EQ(Names(controller.GetPendingUnits()), "A a1 D d1");
}

TEST_F(CombatManagerControllerTest, ValidateCombatAsksTheUnitTheCurrentTargetAndTheCommander) {
    struct Case {
        const char* what;
        bool unitDepleted, hasTarget, targetDepleted, commanderDepleted;
        int rounds;
        bool expected;
    };
    // A Side allows 3 rounds, so 2 used passes and 3 used fails. The later rows use 0 rounds, so
    // the limit cannot be what stops them.
    const Case cases[] = {
        {"rounds left", false, true, false, false, 2, true},
        {"rounds used", false, true, false, false, 3, false},
        {"unit depleted", true, true, false, false, 0, false},
        {"no current target", false, false, false, false, 0, false},
        {"target depleted", false, true, true, false, 0, false},
        {"commander depleted", false, true, false, true, 0, false},
    };
    for (const Case& c : cases) {
        Side unit{"u"}, target{"t"}, commander{"c"};
        unit.depleted = c.unitDepleted;
        target.depleted = c.targetDepleted;
        commander.depleted = c.commanderDepleted;
        // The target passed to ValidateCombat() is there in each case, so the row without a
        // current target fails on the unit's own state.
        if (c.hasTarget)
            unit.target = target.Unit();
        unit.commandUnit = commander.Unit();
        EXPECT_EQ(controller.ValidateCombat(unit.Unit(), target.Unit(), c.rounds), c.expected) << c.what;
    }
    // A destructible target is judged by its own health.
    Side unit{"u"};
    NiceMock<MockDestructible> crateHealth;
    // A target that is not a unit. Its Validate() is true throughout, which leaves the health as
    // the one thing that changes between the two checks.
    struct Crate : base::Trackable, core::ITargetableHelper {
        bool IsActive() override { return true; }
        float GetMoveSpeed() override { return 0; }
        core::Vector3 GetForward() override { return {}; }
        base::Ref<core::IDestructibleHelper> GetDestructibleHelper() override { return health; }
        int GetInstanceId() override { return 0; }
        core::Vector3 GetTargetPointXYZ() override { return {}; }
        bool Validate() override { return true; }
        core::IDestructibleHelper* health = nullptr;
    } crate;
    crate.health = &crateHealth;
    unit.target = &crate;
    ON_CALL(crateHealth, HealthDepleted()).WillByDefault(Return(false));
    // This unit has no commander, and that does not stop it.
    EXPECT_TRUE(controller.ValidateCombat(unit.Unit(), &crate, 0));
    ON_CALL(crateHealth, HealthDepleted()).WillByDefault(Return(true));
    EXPECT_FALSE(controller.ValidateCombat(unit.Unit(), &crate, 0));
}

}  // namespace
