/*
 * Plays out attacks, kills, healing and removals between units built from one gunner template, and
 * checks shot times, damage, kill credit, ranks and the log. The fixture builds the arena and the
 * template; a test then makes its fighters, ticks once so that they are ready, gives orders
 * through their combat and command parts, and ticks the stage until a callback or a state is
 * reached. Time is the stage's clock throughout, so delays are measured in game seconds. The later
 * tests destroy a unit in the middle of a sequence and check that the waiting side is still
 * released and no error is logged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "combat_arena.h"
#include "helpers/combat/combat_events_module.h"
#include "helpers/combat/unit_command_helper.h"
#include "helpers/destruction/unit_destruct_helper.h"
#include "helpers/turn_actions/combat_turn_action_helper.h"
#include "helpers/turn_actions/team_turn_action_helper.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using testing_support::kFrame;

// A unit with its parts looked up once. The pointers own nothing and are not cleared when the
// stage destroys the unit, so they must not be followed after that; `shotTimes` stays empty until
// `Listen` is called.
struct Fighter {
    UnitHelper* unit;
    UnitCombatHelper* combat;
    UnitDestructHelper* health;
    UnitCommandHelper* command;
    std::vector<double> shotTimes;
};

class UnitCombatTest : public testing::Test {
protected:
    UnitCombatTest() {
        // Without sinks the log still records its errors, which the tests read back and compare as
        // text.
        stage.Log().ClearSinks();
        testing_support::BuildCombatArena(stage);
        gunner = &testing_support::MakeTemplate(stage, "Gunner");
    }
    // The units get no team: a null team and the id -1. Tests that need a sub-unit or an opponent
    // therefore name it themselves through the command and combat parts.
    Fighter Make(::stage::Vec3 position) {
        UnitHelper& unit = UnitHelper::CreateUnit(*gunner, nullptr, -1, 0, {0, 0, 0}, position, "Gunner");
        Fighter f{&unit,
                  unit.Owner().GetComponent<UnitCombatHelper>(),
                  unit.Owner().GetComponent<UnitDestructHelper>(),
                  unit.Owner().GetComponent<UnitCommandHelper>(),
                  {}};
        return f;
    }
    // The handler keeps a reference to `f`, so the `Fighter` must stay at the same address for as
    // long as its unit may fire. Pass the test's own variable, not a temporary copy.
    void Listen(Fighter& f) {
        f.combat->OnProjectileEmit.Add([this, &f](auto) { f.shotTimes.push_back(stage.GetClock().Time()); });
    }
    // The condition is tested before each tick, so one that already holds costs no frame, and once
    // more at the end, so it must bear being called repeatedly. A failed ASSERT leaves only this
    // helper; the calling test runs on.
    void TickUntil(const std::function<bool()>& condition, int limit = 2000) {
        for (int i = 0; i < limit && !condition(); ++i)
            stage.Tick(kFrame);
        ASSERT_TRUE(condition());
    }
    // `first` is the error count noted earlier, so errors that a test has provoked on purpose are
    // left out: with one noted, reading starts at index 1.
    std::string ErrorsSince(std::size_t first) {
        std::string text;
        const auto& errors = stage.Log().Errors();
        for (std::size_t i = first; i < errors.size(); ++i)
            text += errors[i] + "\n";
        return text;
    }
    // The angle in degrees between the way the unit's view faces and the line from its projectile
    // origin to the target's aiming point. The dot product is capped at 1 because rounding can
    // lift it slightly above, where `acos` yields NaN and the comparison with the tolerance would
    // fail for a unit that faces its target perfectly.
    static float FacingError(Fighter& f, Fighter& target) {
        auto* view = dynamic_cast<::stage::Component*>(f.unit->GetUnitViewHelper().Get());
        const ::stage::Vec3 wanted = glm::normalize(::stage::ToVec3(target.unit->GetTargetPointXYZ()) -
                                                    ::stage::ToVec3(f.unit->GetProjectileOrigin()));
        const ::stage::Vec3 facing = view->GetTransform().Rotation() * ::stage::kForward;
        return glm::degrees(std::acos(std::min(1.0f, glm::dot(wanted, facing))));
    }

    ::stage::Stage stage;
    UnitHelper* gunner = nullptr;
};

TEST_F(UnitCombatTest, AGroupAttackFiresTimedRoundsUntilTheTargetShrinksAwayAndPromotesTheKiller) {
    Fighter leader = Make({0, 0, -8}), follower = Make({3, 0, -8}), enemy = Make({10, 0, 6});
    stage.Tick(kFrame);
    ASSERT_EQ(leader.combat->GetProjectilePool().size(), 2u);  // one per shot of a round, put away
    EXPECT_FALSE(leader.combat->GetProjectilePool()[0]->ActiveSelf());

    // Raised once per shooting unit, not once per group: the leader and its follower together give
    // the two begins and two ends expected below.
    auto& events = stage.Get<CombatEventsModule>().events;
    int begun = 0, ended = 0;
    events.OnCombatBegin.Add([&](auto, auto) { ++begun; });
    events.OnCombatEnd.Add([&](auto, auto) { ++ended; });
    Listen(leader);
    Listen(follower);

    // Orders as the turn's combat gives them: the leader picks its sub-units.
    leader.command->SetUnitRank(UnitRank::Rank2);  // commands within (2 - 1) x 0.5 x 20 = 10
    // Of the three units offered one remains. The follower stands 3 away from the leader, within
    // the 10; the enemy is 10 across and 14 along, about 17.2 away; and the leader does not count
    // itself.
    leader.command->InitSubUnits({base::Ref<IUnitHelper>(leader.unit), base::Ref<IUnitHelper>(follower.unit),
                                  base::Ref<IUnitHelper>(enemy.unit)});
    ASSERT_EQ(leader.command->GetCurrentSubUnits()->size(), 1u);
    follower.command->SetCommandUnit(base::Ref<IUnitHelper>(leader.unit));
    leader.combat->SetTarget(base::Ref<ITargetableHelper>(enemy.unit));
    follower.combat->SetTarget(base::Ref<ITargetableHelper>(enemy.unit));
    // Leaves 50 of 100 health. Six hits of 8 take 48, so the six shots that one gunner fires in an
    // attack are not enough and the kill needs hits from both.
    enemy.health->SubtractHealth(50);

    bool facing = false;
    // The callback must not run inside the call: the units turn over several frames, and the
    // follower is turned along with the leader.
    leader.combat->HandleStartFaceOff([&] { facing = true; }, false);
    EXPECT_FALSE(facing);
    TickUntil([&] { return facing; });
    EXPECT_LT(FacingError(leader, enemy), 0.5f);
    EXPECT_LT(FacingError(follower, enemy), 0.5f);

    bool attacked = false;
    leader.combat->HandleStartAttack(base::Ref<ITargetableHelper>(enemy.unit), 0, [&] { attacked = true; });
    // The second order has to arrive while the sequence is running, since only then is it refused
    // with the error checked below.
    TickUntil([&] { return leader.combat->WaitingForCombat(); });
    leader.combat->StartCombat(
        *leader.unit, base::Ref<ITargetableHelper>(enemy.unit), [] {}, 0);
    EXPECT_EQ(testing_support::ErrorsText(stage), "Unit already in combat | Gunner\n");
    // Marks the end of the expected errors, so that the check after the attack sees new ones only.
    const std::size_t refused = stage.Log().Errors().size();
    TickUntil([&] { return enemy.health->HealthDepleted(); });
    // Taken in the frame of the killing hit; the shrinking time is measured from here, including
    // the frames spent waiting for the attack to end.
    const double killedAt = stage.GetClock().Time();

    // 8 a hit (10 less the 20 % resisted): the seventh hit takes the last 50.
    EXPECT_EQ(enemy.health->GetHealth(), 0);
    ASSERT_GE(leader.shotTimes.size(), 3u);
    EXPECT_NEAR(leader.shotTimes[1] - leader.shotTimes[0], 0.15, 0.02);         // shot delay
    // A round has two shots, so the third opens the next round: the shot delay plus the reload,
    // 1.4 s after the second.
    EXPECT_NEAR(leader.shotTimes[2] - leader.shotTimes[1], 0.15 + 1.25, 0.05);  // reload between rounds
    ASSERT_FALSE(follower.shotTimes.empty());
    EXPECT_GE(follower.shotTimes[0] - leader.shotTimes[0], 0.35 - 0.02);  // sub-units start later

    TickUntil([&] { return attacked; });
    EXPECT_EQ(begun, 2);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(ErrorsSince(refused), "");  // stopped because the target died: not too early
    // Which of the two lands the last hit is left open, so kills and ranks are compared as sums.
    EXPECT_EQ(leader.command->GetUnitKills() + follower.command->GetUnitKills(), 1);
    EXPECT_EQ(
        static_cast<int>(leader.command->GetUnitRank()) + static_cast<int>(follower.command->GetUnitRank()),
        2 + 1 + 1);  // the killer went up a rank

    // The dead unit shrinks for about 2.6 s, then its destroy event, the destruct event
    // and the notice to its team follow, in that order.
    EXPECT_TRUE(enemy.health->IsDestroyed());
    std::vector<std::string> order;
    // A `base::Ref` turns false once its object is destroyed, which the raw pointer in `enemy`
    // cannot show.
    base::Ref<UnitHelper> gone(enemy.unit);
    // The listeners are added after health has run out and still get both events, because these
    // come at the end of the shrinking and not with the killing hit.
    enemy.unit->OnUnitDestroy.Add([&](const auto&) { order.push_back("unit"); });
    enemy.health->OnDestruct().Add([&](auto) { order.push_back("destruct"); });
    const float startScale = enemy.unit->GetTransform().LocalScale().x;
    stage.Tick(1.0f);
    EXPECT_LT(enemy.unit->GetTransform().LocalScale().x, startScale);
    TickUntil([&] { return !gone; });
    EXPECT_EQ(order, (std::vector<std::string>{"unit", "destruct"}));
    // About 2.57 s. The single one-second tick above counts towards it like any other.
    EXPECT_NEAR(stage.GetClock().Time() - killedAt, 0.9 / 0.35, 0.2);

    // Ending the leader's combat also lets go of its sub-units: the follower loses both its target
    // and its commander.
    leader.combat->HandleUnitCombatEnded();
    EXPECT_FALSE(follower.combat->GetCurrentTarget());
    EXPECT_FALSE(follower.command->GetCommandUnit());
}

TEST_F(UnitCombatTest, AUnitDeployedLaterGetsItsPoolAndOnlyTheDepletingHitIsAKill) {
    Fighter first = Make({0, 0, -8});
    stage.Tick(kFrame);
    // The arena has been running for two frames when `later` is made, so its pool cannot come from
    // the stage's first frame.
    stage.Tick(kFrame);
    Fighter later = Make({4, 0, -8}), target = Make({0, 0, 8});
    stage.Tick(kFrame);
    ASSERT_EQ(later.combat->GetProjectilePool().size(), 2u);

    const base::Ref<ITargetableHelper> aim(target.unit);
    EXPECT_TRUE(later.combat->EmitProjectile(aim));
    EXPECT_TRUE(later.combat->EmitProjectile(aim));
    // The pool holds two projectiles and does not grow; a third request returns false and logs the
    // error.
    EXPECT_FALSE(later.combat->EmitProjectile(aim));  // both in flight
    EXPECT_EQ(testing_support::ErrorsText(stage), "No projectile from pool.\n");
    for (int i = 0; i < 12; ++i)
        stage.Tick(kFrame);  // hit and put back
    EXPECT_TRUE(later.combat->EmitProjectile(aim));
    // Two hits of 8 leave 84. The shot emitted just above has had no frame in which to arrive.
    EXPECT_FLOAT_EQ(target.health->GetHealth(), 100 - 2 * 8);

    // Hits on a unit that is already dying credit nobody again.
    int losses = 0;
    target.combat->OnUnitDestroyed().Add([&] { ++losses; });
    // The first 500 exceeds what is left and destroys the unit; the other two fall on a unit
    // without health. Were they counted, the kills would be 3 and not 1.
    for (int i = 0; i < 3; ++i)
        target.combat->ApplyDamage(base::Ref<IUnitHelper>(first.unit), 500);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(first.command->GetUnitKills(), 1);
    EXPECT_EQ(first.command->GetUnitRank(), UnitRank::Rank2);
}

TEST_F(UnitCombatTest, DamageHandedToTheUnitCreditsTheAttackerWithTheKill) {
    // Projectile hits and blasts reach a unit through its `ApplyCombatDamage`.
    Fighter attacker = Make({0, 0, -8}), target = Make({0, 0, 8});
    stage.Tick(kFrame);
    // 40 of 100 health leaves the target alive, so damage alone earns no kill.
    target.unit->ApplyCombatDamage(base::Ref<IUnitHelper>(attacker.unit), 40);
    EXPECT_EQ(attacker.command->GetUnitKills(), 0);
    target.unit->ApplyCombatDamage(base::Ref<IUnitHelper>(attacker.unit), 500);
    EXPECT_EQ(attacker.command->GetUnitKills(), 1);
    EXPECT_EQ(attacker.command->GetUnitRank(), UnitRank::Rank2);
}

TEST_F(UnitCombatTest, AUnitHealsAQuarterOfItsMissingHealthAtEachRoundEnd) {
    Fighter unit = Make({0, 0, 0});
    stage.Tick(kFrame);
    unit.health->SubtractHealth(40);
    auto* turns = stage.FindObjectOfType<TurnControllerHelper>();
    turns->HandleRoundEnd(0, 0);
    // 60 left and 40 missing: a quarter of that is 10, which gives 70.
    EXPECT_FLOAT_EQ(unit.health->GetHealth(), 70);
    unit.health->SubtractHealth(70);
    turns->HandleRoundEnd(0, 1);
    // At zero health nothing is healed, although a quarter of the missing 100 would be 25: a
    // round's end must not bring a dead unit back.
    EXPECT_FLOAT_EQ(unit.health->GetHealth(), 0);
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers

namespace varnholt::kestrane::core::stage_helpers {
namespace {

/// Destroys an object from its frame update once the game clock reaches `at`, as a
/// team taken out of the game does.
class Remover : public ::stage::Component {
public:
    static void Describe(::stage::Schema<Remover>& /*schema*/) {}
    void Update() override {
        if (victim && GetStage().GetClock().Time() >= at) {
            GetStage().Destroy(*victim);
            // Cleared so that later updates neither ask for the removal again nor touch an object
            // that is gone.
            victim = nullptr;
        }
    }
    ::stage::Object* victim = nullptr;
    double at = 0;
};
const bool removerRegistered = ::stage::RegisterComponent<Remover>("TestRemover");

TEST_F(UnitCombatTest, AUnitRemovedFromTheGameInMidAttackFiresNoMoreAndEndsQuietly) {
    Fighter attacker = Make({0, 0, -8}), target = Make({0, 0, 8});
    stage.Tick(kFrame);
    Listen(attacker);
    bool attacked = false;
    attacker.combat->HandleStartAttack(base::Ref<ITargetableHelper>(target.unit), 0,
                                       [&] { attacked = true; });
    // Stops between the two shots of the first round, so the second is still due when the unit is
    // removed.
    TickUntil([&] { return attacker.shotTimes.size() == 1; });
    // Its team is taken out in the frame of the next shot: the unit and its pooled
    // shots go at the end of that frame, after the sequence has had its turn.
    auto& remover = stage.CreateObject("Remover").AddComponent<Remover>();
    remover.victim = &attacker.unit->Owner();
    // The small amount taken off lets a clock that lands slightly short of the frame through
    // rounding still count as having reached it.
    remover.at = attacker.shotTimes[0] + 0.15 + kFrame - 0.001;  // the shot delay, then a frame
    // Both outcomes are accepted for the callback of a removed attacker; only the shot count and
    // the empty log are checked.
    for (int i = 0; i < 30 && !attacked; ++i)
        stage.Tick(kFrame);
    EXPECT_EQ(attacker.shotTimes.size(), 1u);
    EXPECT_EQ(testing_support::ErrorsText(stage), "");
}

TEST_F(UnitCombatTest, AGroupAttackEndsWhenASubUnitIsRemovedInMidSequence) {
    Fighter leader = Make({0, 0, -8}), follower = Make({3, 0, -8}), enemy = Make({0, 0, 8});
    stage.Tick(kFrame);
    Listen(follower);
    leader.command->SetUnitRank(UnitRank::Rank2);
    leader.command->InitSubUnits({base::Ref<IUnitHelper>(follower.unit)});
    ASSERT_EQ(leader.command->GetCurrentSubUnits()->size(), 1u);
    follower.command->SetCommandUnit(base::Ref<IUnitHelper>(leader.unit));
    bool attacked = false;
    leader.combat->HandleStartAttack(base::Ref<ITargetableHelper>(enemy.unit), 0, [&] { attacked = true; });
    TickUntil([&] { return follower.shotTimes.size() == 1; });
    // A bomb takes the follower off the arena between two of its shots: its sequence
    // goes with it and never completes, yet the group's attack ends with the leader's.
    auto& remover = stage.CreateObject("Remover").AddComponent<Remover>();
    remover.victim = &follower.unit->Owner();
    // Shots in a round are 0.15 s apart, so 0.05 s after the first falls before the second.
    remover.at = follower.shotTimes[0] + 0.05;
    TickUntil([&] { return attacked; });
    EXPECT_FALSE(leader.combat->WaitingForCombat());
    EXPECT_EQ(testing_support::ErrorsText(stage), "");
}

TEST_F(UnitCombatTest, AFaceOffEndsWhenASideIsRemovedWhileItTurns) {
    // Both passes share one stage. Each removes its units and its team at the end and ticks once,
    // so the second starts without leftovers from the first.
    for (bool attackerGoes : {true, false}) {
        SCOPED_TRACE(attackerGoes ? "the attacker goes" : "the defender goes");
        Fighter attacker = Make({0, 0, -8}), defender = Make({0, 0, 8});
        stage.Tick(kFrame);
        auto& team = stage.CreateObject("Team");
        team.AddComponent<TeamTurnActionHelper>();
        auto& turnAction = team.AddComponent<CombatTurnActionHelper>();
        attacker.combat->SetTarget(base::Ref<ITargetableHelper>(defender.unit));
        defender.combat->SetTarget(base::Ref<ITargetableHelper>(attacker.unit));
        // Both face away from each other, so turning takes many frames.
        for (Fighter* f : {&attacker, &defender}) {
            auto* view = dynamic_cast<::stage::Component*>(f->unit->GetUnitViewHelper().Get());
            // The units stand on opposite sides of the origin, so the direction from the origin to
            // a unit points away from its opponent. A unit placed on the origin itself would have
            // no direction to normalise.
            const ::stage::Vec3 away = glm::normalize(::stage::ToVec3(f->unit->GetPosition()));
            // With glm's default handedness `quatLookAt` turns the local -Z axis towards the given
            // direction, so passing `-away` points +Z along `away`.
            view->GetTransform().SetRotation(glm::quatLookAt(-away, ::stage::Vec3(0, 1, 0)));
        }
        bool faced = false;
        turnAction.StartFaceOff(base::Ref<IUnitHelper>(attacker.unit), base::Ref<IUnitHelper>(defender.unit),
                                [&] { faced = true; });
        stage.Tick(kFrame);
        // Makes sure that the removal below really happens during the turning; a face-off already
        // finished would prove nothing.
        ASSERT_FALSE(faced);
        stage.Destroy((attackerGoes ? attacker : defender).unit->Owner());
        TickUntil([&] { return faced; }, 300);
        // Removes the survivor. The other fighter's pointers are stale by now and are not used
        // again in this pass.
        stage.Destroy((attackerGoes ? defender : attacker).unit->Owner());
        stage.Destroy(team);
        stage.Tick(kFrame);
    }
    EXPECT_EQ(testing_support::ErrorsText(stage), "");
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
