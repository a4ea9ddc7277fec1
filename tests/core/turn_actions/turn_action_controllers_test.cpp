/*
 * Tests the controllers that carry out a move, a spawn and an attack as one turn action each.
 * Every test wires a controller to recording doubles, starts the action, then calls the stored
 * callbacks or raises the events that would end each step. The journal text shows the order: the
 * turn is committed with "complete" before anything else happens, and closed with "end" once the
 * last step has reported back. The attack tests also cover units that vanish midway and a missing
 * camera.
 */
#include <gtest/gtest.h>

#include "core/turn_actions/combat_turn_action_controller.h"
#include "core/turn_actions/move_turn_action_controller.h"
#include "core/turn_actions/spawn_turn_action_controller.h"
#include "core/unit/i_unit_spawn_helper.h"
#include "turn_action_fakes.h"

namespace {

using namespace turn_action_fakes;

// ---------------------------------------------------------------- move

class FakeMoveAction : public base::Trackable, public core::IMoveTurnActionHelper {
public:
    void StartAutoNavigate(base::Ref<core::IUnitHelper>, const core::Vector3&) override {}
    // Hands the callback on to the unit's own move double, which keeps it in arrive until the test
    // lets the unit arrive.
    void StartMove(base::Ref<core::IUnitHelper> unit, std::function<void()> done) override {
        unit->GetMoveHelper()->HandleStartAutoNavigate(std::move(done));
    }
};

TEST(MoveTurnActionController, CommitsThenMovesThenEndsOnArrival) {
    Journal journal;
    FakeTeamTurnAction team(journal);
    FakeMoveAction action;
    FakeUnit unit(journal, "A");
    core::MoveTurnActionController controller;
    controller.SetTeamTurnActionHelper(&team);
    controller.SetMoveturnAcitonHelper(&action);

    // The x of 5 is what shows up as "init 5". No "end" may appear yet, because the unit is still
    // on its way.
    controller.StartAutoNavigate(&unit, {5, 0, 2});
    EXPECT_EQ(journal.Text(), "complete, init 5, navigate");
    unit.move.arrive();
    EXPECT_EQ(journal.Text(), "complete, init 5, navigate, end");
}

// A turn must not be spent on a unit that no longer exists, so even "complete" has to be missing.
TEST(MoveTurnActionController, AGoneUnitCommitsNothing) {
    Journal journal;
    FakeTeamTurnAction team(journal);
    FakeMoveAction action;
    core::MoveTurnActionController controller;
    controller.SetTeamTurnActionHelper(&team);
    controller.SetMoveturnAcitonHelper(&action);
    // Declared outside the block so that the reference outlives the unit it points to.
    base::Ref<core::IUnitHelper> gone;
    {
        FakeUnit unit(journal, "A");
        gone = &unit;
    }
    controller.StartAutoNavigate(gone, {1, 0, 0});
    EXPECT_EQ(journal.Text(), "");
}

// ---------------------------------------------------------------- spawn

class FakeSpawner : public base::Trackable, public core::IUnitSpawnHelper {
public:
    explicit FakeSpawner(Journal& j) : journal(j) {}
    // The callback parameter is ignored, so the controller can learn of completion only through
    // the event below.
    base::Ref<core::IUnitHelper> Spawn(base::Ref<core::ITeamHelper>, base::Ref<core::IUnitHelper>,
                                       const core::Vector3&, const std::string& name,
                                       std::function<void(base::Ref<core::IUnitHelper>)>) override {
        journal.Add("spawn " + name);
        return made;
    }
    core::SpawnEventHandler& OnSpawnComplete() override { return complete; }
    Journal& journal;
    base::Ref<core::IUnitHelper> made;
    core::SpawnEventHandler complete;
};

class SpawnTeam : public testing::NiceMock<battle_fakes::MockTeam> {};

TEST(SpawnTurnActionController, EndsTheTurnOnceWhenTheSpawnerReportsCompletion) {
    Journal journal;
    FakeTeamTurnAction turn(journal);
    FakeSpawner spawner(journal);
    FakeUnit made(journal, "New");
    spawner.made = &made;
    SpawnTeam team;
    ON_CALL(team, GetUnitSpawnHelper())
        .WillByDefault(testing::Return(base::Ref<core::IUnitSpawnHelper>(&spawner)));
    core::SpawnTurnActionController controller;
    controller.SetTeamTurnActionHelper(&turn);

    // The commit is journalled ahead of the spawn, and the spawner's unit is handed back to the
    // caller unchanged.
    EXPECT_EQ(controller.SpawnUnit(&team, nullptr, {}, "Rifleman", {}), &made);
    EXPECT_EQ(controller.GetActiveTeam(), &team);
    EXPECT_EQ(journal.Text(), "complete, spawn Rifleman");
    // The first report ends the turn and clears the active team. The controller has to stop
    // listening at that point, or the second report would write another "end".
    spawner.complete.Raise(core::SpawnEventArgs{&made});
    spawner.complete.Raise(core::SpawnEventArgs{&made});  // a later deployment's, not this turn's
    EXPECT_EQ(journal.Text(), "complete, spawn Rifleman, end");
    EXPECT_FALSE(controller.GetActiveTeam());
}

// Each deployment commits, so "complete" appears twice. Had the second subscription been added
// beside the first, the single report would write "end" twice.
TEST(SpawnTurnActionController, ASecondDeploymentReplacesTheFirstAndEndsOnce) {
    Journal journal;
    FakeTeamTurnAction turn(journal);
    FakeSpawner spawner(journal);
    SpawnTeam team;
    ON_CALL(team, GetUnitSpawnHelper())
        .WillByDefault(testing::Return(base::Ref<core::IUnitSpawnHelper>(&spawner)));
    core::SpawnTurnActionController controller;
    controller.SetTeamTurnActionHelper(&turn);
    controller.SpawnUnit(&team, nullptr, {}, "A", {});
    controller.SpawnUnit(&team, nullptr, {}, "B", {});
    // Raised without a unit: the report alone ends the turn.
    spawner.complete.Raise(core::SpawnEventArgs{});
    EXPECT_EQ(journal.Text(), "complete, spawn A, complete, spawn B, end");
}

// ---------------------------------------------------------------- combat

/// The component's part of an attack: keeps the face-off's and the firing's done.
class FakeCombatAction : public base::Trackable, public core::ICombatTurnActionHelper {
public:
    // Keeps the controller as well, because the component's EndCombat leads back into it.
    FakeCombatAction(Journal& j, core::CombatTurnActionController& c) : journal(j), controller(c) {}
    void DoCombat(base::Ref<core::IUnitHelper>, base::Ref<core::ITargetableHelper>) override {}
    void StartFaceOff(base::Ref<core::IUnitHelper>, base::Ref<core::IUnitHelper> counter,
                      std::function<void()> done) override {
        // The wording shows whether the controller found a unit that can answer the attack.
        journal.Add(counter ? "face-off" : "face-off alone");
        faced = std::move(done);
    }
    void StartCombat(base::Ref<core::IUnitHelper>, base::Ref<core::ITargetableHelper>,
                     std::function<void()> done) override {
        journal.Add("firing");
        fired = std::move(done);
    }
    void HandleCombatComplete() override { journal.Add("combat complete"); }
    void ResetUnit(base::Ref<core::IUnitHelper> unit) override {
        if (unit)
            journal.Add("reset " + unit->GetName());
    }
    void EndCombat() override { controller.EndCombat(); }
    core::CombatTurnActionEventHandler& OnCombatTurnBegin() override { return begin; }
    core::CombatTurnActionEventHandler& OnCombatTurnComplete() override { return complete; }
    Journal& journal;
    core::CombatTurnActionController& controller;
    std::function<void()> faced, fired;
    core::CombatTurnActionEventHandler begin, complete;
};

// The journal and the controller are declared first because the doubles below bind references to
// them while being built.
struct CombatFixture : testing::Test {
    CombatFixture() {
        controller.SetCombatTurnActionHelper(&action);
        controller.SetTeamTurnActionHelper(&team);
        // One double plays both camera roles, so flights, field of view and input switches land in
        // the journal in their true order.
        controller.SetCameraHelper(&camera);
        controller.SetCameraFlyToHelper(&camera);
        // The attacker leads a squad of one, while the defender's squad stays empty.
        attacker.command.subUnits = {&squadMate};
    }
    Journal journal;
    core::CombatTurnActionController controller;
    FakeCombatAction action{journal, controller};
    FakeTeamTurnAction team{journal};
    FakeCamera camera{journal};
    FakeUnit attacker{journal, "A"};
    FakeUnit squadMate{journal, "S"};
    FakeUnit defender{journal, "D"};
};

// The attacker has no combat view by default, so the path is commit, aim, face-off, firing, reset,
// end, with no camera step between.
TEST_F(CombatFixture, AnAttackOnAUnitWithoutCombatViewRunsFromCommitToEnd) {
    controller.DoCombat(&attacker, &defender);
    EXPECT_EQ(journal.Text(), "complete, A aims, S aims, D aims, input off, face-off");
    // Taking part in the attack puts the squad mate under the attacker's command.
    EXPECT_EQ(squadMate.command.commandUnit, &attacker);
    EXPECT_EQ(controller.GetCounterAttacker(), &defender);
    ASSERT_EQ(controller.GetAttackerSubUnits().size(), 1u);

    // Emptying the journal before each step makes the next check cover that step alone.
    journal.entries.clear();
    action.faced();
    EXPECT_EQ(journal.Text(), "firing");  // no camera flight, no change of field of view
    journal.entries.clear();
    action.fired();
    // Input returns first, then each participant is reset in turn. The squad mate is only reset,
    // while attacker and defender also release their squads and drop their targets; the turn ends
    // last.
    EXPECT_EQ(journal.Text(),
              "input on, reset A, A squad released, A untargeted, reset S, reset D, D squad released, "
              "D untargeted, combat complete, end");
    EXPECT_FALSE(controller.GetAttacker());
    EXPECT_TRUE(controller.GetAttackerSubUnits().empty());
}

// The target is not a unit, so nobody aims back and the face-off starts without a counterpart.
TEST_F(CombatFixture, AnAttackOnAnObstacleHasNoDefender) {
    FakeTarget obstacle;
    controller.DoCombat(&attacker, &obstacle);
    EXPECT_EQ(journal.Text(), "complete, A aims, S aims, input off, face-off alone");
    EXPECT_FALSE(controller.GetCounterAttacker());
    EXPECT_TRUE(controller.GetCounterAttackerSubUnits().empty());
}

TEST_F(CombatFixture, ACombatViewFliesInFiresAndFliesBack) {
    attacker.combat.hasView = true;
    controller.DoCombat(&attacker, &defender);
    journal.entries.clear();
    action.faced();
    // The 7 is the x of the view position given by the combat double, and "level" means the flight
    // was asked to prevent roll.
    EXPECT_EQ(journal.Text(), "fly to 7 level, fov 55");
    journal.entries.clear();
    // Firing waits for the camera to arrive.
    camera.arrived();
    EXPECT_EQ(journal.Text(), "firing");
    journal.entries.clear();
    // The end of the firing starts only the flight home; reset and "end" wait for the camera to be
    // back.
    action.fired();
    EXPECT_EQ(journal.Text(), "fly back, fov 60");
    journal.entries.clear();
    camera.back();
    // First and last entry are enough here, since the full closing sequence is spelled out in the
    // test without a view.
    EXPECT_EQ(journal.entries.front(), "input on");
    EXPECT_EQ(journal.entries.back(), "end");
}

TEST_F(CombatFixture, AnAttackerGoneBeforeFiringEndsTheAttackWithoutFire) {
    controller.DoCombat(&attacker, &defender);
    journal.entries.clear();
    // The attacker is lost between face-off and firing, so "firing" must not appear, yet the turn
    // still has to end and give the input back.
    attacker.valid = false;
    action.faced();
    // The attacker is skipped by the reset; its squad and the defender are reset.
    EXPECT_EQ(journal.Text(),
              "input on, reset S, reset D, D squad released, D untargeted, combat complete, end");
}

// Here the loss comes during the flight in, so the camera must be brought home before anything
// else can finish.
TEST_F(CombatFixture, AnAttackerDestroyedWhileTheCameraIsInFliesBackWithoutFiring) {
    attacker.combat.hasView = true;
    controller.DoCombat(&attacker, &defender);
    action.faced();
    attacker.valid = false;
    journal.entries.clear();
    camera.arrived();
    EXPECT_EQ(journal.Text(), "fly back");  // the field of view stays where the fly-in left it
}

// With no participants there is nothing to reset, but input, completion and turn end are reported
// all the same.
TEST_F(CombatFixture, EndingWithNoAttackUnderWayStillEndsTheTurn) {
    controller.EndCombat();
    EXPECT_EQ(journal.Text(), "input on, combat complete, end");
}

// A depleted attacker is still a valid reference, unlike one that is gone. Only "reset A" is left
// out; its squad is released and its target dropped.
TEST_F(CombatFixture, AnAttackerWhoseHealthIsGoneIsNotReset) {
    controller.DoCombat(&attacker, &defender);
    attacker.destruct.depleted = true;
    journal.entries.clear();
    // Called directly, so neither "input on" nor "end" belongs in the expected text.
    controller.Reset();
    EXPECT_EQ(journal.Text(),
              "A squad released, A untargeted, reset S, reset D, D squad released, D untargeted");
}

TEST_F(CombatFixture, WithoutACameraTheAttackStillRuns) {
    controller.SetCameraHelper(nullptr);
    controller.SetCameraFlyToHelper(nullptr);
    // A view is wanted but no camera can fly to it. The controller must go straight on to the
    // firing instead of waiting for an arrival.
    attacker.combat.hasView = true;
    controller.DoCombat(&attacker, &defender);
    action.faced();
    journal.entries.clear();
    // If the firing had not been started, this would be an empty std::function and the call would
    // throw.
    action.fired();
    EXPECT_EQ(journal.entries.back(), "end");
}

}  // namespace
