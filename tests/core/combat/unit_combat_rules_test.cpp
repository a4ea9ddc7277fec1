/*
 * Tests the rules behind a unit's combat in three parts: the weapon's values with their bonuses,
 * the commander's choice of sub-units and its promotion, and the check that decides whether a
 * sequence goes on. The weapon and command controllers are real, while the units around them are
 * Soldier objects made of mocks. Range and rounds come from the mock weapon, so a change there
 * moves what the tests of the command range and the round limit expect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/combat/combat_mocks.h"
#include "core/combat/combat_rules.h"
#include "core/combat/unit_combat_controller.h"
#include "core/combat/unit_combat_events.h"
#include "core/combat/unit_command_controller.h"
#include "core/unit/unit_mocks.h"
#include "support/battle_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
using core::UnitRank;
using core::testing_support::MockCombat;
using core::testing_support::MockCommand;
using core::testing_support::MockDestructible;
using core::testing_support::MockUnit;
using ::testing::NiceMock;
using ::testing::Return;

TEST(UnitCombat, BonusesScaleTheConfiguredValues) {
    struct Case {
        int rounds;
        float countBonus;
        int expectedRounds;
        float accuracy, accuracyBonus, expectedAccuracy;
    };
    // Rounds grow by the bonus, 6 x (1 + 0.5) = 9, while the scatter shrinks by it, 2 x (1 - 0.5)
    // = 1.
    const Case cases[] = {
        {6, 0.5f, 9, 2, 0.5f, 1},
        {6, 0.1f, 6, 2, 1, 0},  // 6.6 rounds cut to 6; a full accuracy bonus leaves no scatter
        {6, 0, 6, 2, 0, 2},
    };
    for (const Case& c : cases) {
        core::UnitCombatController weapon;
        weapon.MaxRounds = c.rounds;
        weapon.AttackCountBonus = c.countBonus;
        weapon.AccuracyDegrees = c.accuracy;
        weapon.AccuracyBonus = c.accuracyBonus;
        EXPECT_EQ(weapon.GetMaxRounds(), c.expectedRounds) << c.countBonus;
        EXPECT_FLOAT_EQ(weapon.GetTotalAccuracy(), c.expectedAccuracy);
    }
    core::UnitCombatController weapon;
    weapon.AttackRange = 20;
    weapon.BaseDamage = 10;
    weapon.AttackRangeBonus = 0.5f;
    weapon.AttackDamageBonus = 0.25f;
    // 20 x 1.5 = 30, and 10 x 1.25 = 12.5 for the damage.
    EXPECT_FLOAT_EQ(weapon.GetTotalRange(), 30);
    EXPECT_FLOAT_EQ(weapon.GetTotalDamage(), 12.5f);
    weapon.ResetBonuses();
    EXPECT_FLOAT_EQ(weapon.GetTotalRange(), 20);

    core::UnitCombatEvents events;
    int begun = 0;
    events.OnCombatBegin.Add([&](auto, auto) { ++begun; });
    weapon.HandleCombatStart(nullptr, nullptr);  // no events given: nobody hears
    weapon.SetCombatEvents(events);
    weapon.HandleCombatStart(nullptr, nullptr);
    // One, not two: the start sent before the events were given is lost, not kept for later.
    EXPECT_EQ(begun, 1);
}

/// A unit with health, a weapon and a command part, all mocks.
struct Soldier {
    explicit Soldier(int id, int rank = 1, core::Vector3 position = {}) {
        ON_CALL(unit, GetInstanceId()).WillByDefault(Return(id));
        // Fails for either of two reasons: valid makes a unit unusable while its health is
        // untouched, and depleted makes it dead and invalid at once.
        ON_CALL(unit, Validate()).WillByDefault([this] { return valid && health.HealthDepleted() == false; });
        ON_CALL(unit, GetUnitRank()).WillByDefault(Return(rank));
        ON_CALL(unit, GetTeamId()).WillByDefault(Return(0));
        ON_CALL(unit, GetPosition()).WillByDefault(Return(position));
        ON_CALL(unit, GetDestructHelper())
            .WillByDefault(Return(base::Ref<core::IUnitDestructHelper>(health)));
        ON_CALL(unit, GetCombatHelper()).WillByDefault(Return(base::Ref<core::IUnitCombatHelper>(combat)));
        ON_CALL(unit, GetCommandHelper()).WillByDefault(Return(base::Ref<core::IUnitCommandHelper>(command)));
        ON_CALL(health, HealthDepleted()).WillByDefault([this] { return depleted; });
        // The command range is derived from this 20, and the round limit in the last test from the
        // 6 below.
        ON_CALL(combat, GetRange()).WillByDefault(Return(20.0f));
        ON_CALL(combat, GetMaxRounds()).WillByDefault(Return(6));
    }
    NiceMock<MockUnit> unit;
    NiceMock<MockDestructible> health;
    NiceMock<MockCombat> combat;
    NiceMock<MockCommand> command;
    bool valid = true;
    bool depleted = false;
};

TEST(UnitCommand, PicksNearbyTeamUnitsOfNoHigherRank) {
    Soldier leader(1);
    core::UnitCommandController command;
    command.SetUnitHelper(leader.unit);
    // Each soldier tries one rule: near has the leader's own rank, edge stands exactly 10 away,
    // far just beyond that, senior ranks higher, and invalid would fit but for its flag.
    Soldier near(2, 2, {3, 0, 0}), edge(3, 1, {0, 0, 10}), far(4, 1, {10.5f, 0, 0}), senior(5, 3, {1, 0, 0}),
        invalid(6, 1, {1, 0, 0});
    invalid.valid = false;
    // The leader itself and a null entry are in the list too and have to be passed over.
    const std::vector<base::Ref<core::IUnitHelper>> team{leader.unit, near.unit,   nullptr,     edge.unit,
                                                         far.unit,    senior.unit, invalid.unit};

    EXPECT_TRUE(command.GetSubUnits(team).empty());  // Rank1 commands nobody
    command.SetUnitRank(UnitRank::Rank2);            // range (2 - 1) x 0.5 x 20 = 10
    EXPECT_FLOAT_EQ(command.GetCommandRange(), 10);
    command.InitSubUnits(team);
    ASSERT_TRUE(command.GetCurrentSubUnits());
    // Both limits include their own value: near with an equal rank and edge at the full distance
    // are taken, in the order of the list.
    ASSERT_EQ(command.GetCurrentSubUnits()->size(), 2u);
    EXPECT_EQ((*command.GetCurrentSubUnits())[0].Get(), &near.unit);
    EXPECT_EQ((*command.GetCurrentSubUnits())[1].Get(), &edge.unit);
    command.CancelCurrentSubUnits();
    EXPECT_FALSE(command.GetCurrentSubUnits());
    EXPECT_TRUE(command.GetSubUnits().empty());  // no teams helper

    NiceMock<battle_fakes::MockTeamsHelper> teams;
    ON_CALL(teams, GetTeamUnits(0)).WillByDefault(Return(team));
    command.SetTeamsHelper(teams);
    EXPECT_EQ(command.GetSubUnits().size(), 2u);
}

TEST(UnitCommand, EveryKillPromotesUpToRank3UnlessTheKillerIsDead) {
    Soldier killer(1);
    core::UnitCommandController command;
    NiceMock<MockCommand> component;  // stores what the controller promotes to, and tells the others
    // A mock would swallow the promotion, so this passes the rank on to the controller, where the
    // test reads it.
    ON_CALL(component, SetUnitRank(::testing::_)).WillByDefault([&](UnitRank r) { command.SetUnitRank(r); });
    command.SetUnitCommandHelper(component);
    command.SetUnitHelper(killer.unit);
    command.SetUnitHelper(killer.unit);  // re-enabled: still one count per kill

    killer.combat.onTargetDestroyed.Raise();
    EXPECT_EQ(command.GetCurrentRank(), UnitRank::Rank2);
    killer.combat.onTargetDestroyed.Raise();
    EXPECT_EQ(command.GetCurrentRank(), UnitRank::Rank3);
    killer.combat.onTargetDestroyed.Raise();
    EXPECT_EQ(command.GetCurrentRank(), UnitRank::Rank3);
    // The third kill is counted although the rank has reached its top.
    EXPECT_EQ(command.GetUnitKills(), 3);

    killer.depleted = true;
    killer.combat.onTargetDestroyed.Raise();
    EXPECT_EQ(command.GetUnitKills(), 3);
}

TEST(CombatRules, ASequenceGoesOnWhileBothSidesStandAndRoundsAreLeft) {
    Soldier unit(1), target(2), commander(3);
    ON_CALL(unit.command, GetCommandUnit())
        .WillByDefault(Return(base::Ref<core::IUnitHelper>(commander.unit)));
    const base::Ref<core::ITargetableHelper> aim(target.unit);
    // A Soldier has 6 rounds: with 5 used one is left, with 6 none.
    EXPECT_TRUE(core::ValidateCombat(unit.unit, aim, 5));
    EXPECT_FALSE(core::ValidateCombat(unit.unit, aim, 6));
    // A missing target or unit gives false instead of being followed.
    EXPECT_FALSE(core::ValidateCombat(unit.unit, nullptr, 0));
    EXPECT_FALSE(core::ValidateCombat(nullptr, aim, 0));
    commander.depleted = true;  // a sub-unit stops when its commander dies
    EXPECT_FALSE(core::ValidateCombat(unit.unit, aim, 0));
    commander.depleted = false;
    // The target's health is not depleted here; its Validate() alone ends the sequence.
    target.valid = false;
    EXPECT_FALSE(core::ValidateCombat(unit.unit, aim, 0));
    target.valid = true;
    unit.depleted = true;
    EXPECT_FALSE(core::ValidateCombat(unit.unit, aim, 0));
}

}  // namespace
