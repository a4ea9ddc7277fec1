/*
 * Checks the scoring of a finished match in two layers. The static score functions are compared
 * with formulas written out by hand, including their limits and the error for a map of no type.
 * The fixture then wires a controller to mocked teams, bases, clock and combat events, and the
 * tests raise those events as a game would. Counting runs from the game's start event to its end
 * event, after which the counts can still be read. The total must equal the sum of the static
 * functions applied to the counts.
 */
#include "core/scores/match_scores_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/combat/unit_combat_events.h"
#include "core/game_config/i_game_config_helper.h"
#include "core/kestrane_exception.h"
#include "core/unit/i_unit_spawn_helper.h"
#include "support/battle_fakes.h"
#include "support/game_config_stub.h"
#include "support/profile_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
using core::MapTypeId;
using core::MatchScoresController;
using testing::NiceMock;
using testing::Return;
using testing::ReturnRef;

// One captured base gives (10000 - 9990 * 0.7788) * 5, about 11099. Putting a zero exponent in the
// same formula would leave (10000 - 9990) * 5 = 50, yet zero bases must score exactly 0, so zero
// is a case of its own. The kills formula would leave 3 in the same way.
TEST(MatchScores, EachPartIsABoundedFunctionOfItsCount) {
    EXPECT_EQ(MatchScoresController::BasesCapturedScore(0), 0);
    EXPECT_DOUBLE_EQ(MatchScoresController::BasesCapturedScore(1), (10000 - 9990 * std::exp(-0.25)) * 5);
    EXPECT_EQ(MatchScoresController::EnemyUnitsKilledScore(0), 0);
    EXPECT_DOUBLE_EQ(MatchScoresController::EnemyUnitsKilledScore(1), (10000 - 9999 * std::exp(-0.125)) * 3);
    // With this many kills the exponential term has all but vanished, so the score sits at its
    // ceiling of 10000 * 3.
    EXPECT_NEAR(MatchScoresController::EnemyUnitsKilledScore(1000), 30000, 1e-6);
    struct Losses {
        int count;
        double bases, units;
    };
    // Losses work downwards from a full score: none lost keeps 25000 and 15000, twenty lost uses
    // both up, and thirty-five must stay at 0 instead of turning negative.
    for (const Losses& c : {Losses{0, 25000, 15000}, Losses{20, 0, 0}, Losses{35, 0, 0}}) {
        EXPECT_DOUBLE_EQ(MatchScoresController::BasesLostScore(c.count), c.bases) << c.count;
        EXPECT_DOUBLE_EQ(MatchScoresController::TeamUnitsKilledScore(c.count), c.units) << c.count;
    }
    EXPECT_EQ(MatchScoresController::ResourceScore(0), 0);
    // About (3000 - 2999 * 0.3679) * 1.5 = 2845.
    EXPECT_DOUBLE_EQ(MatchScoresController::ResourceScore(100), (3000 - 2999 * std::exp(-1.0)) * 1.5);
    EXPECT_LT(MatchScoresController::ResourceScore(-50), 0);  // resources have no floor
    struct Time {
        double seconds;
        MapTypeId map;
        double score;
    };
    // A free map has used up its 10000 at 1200 seconds and a premium one at 2400, with 500 still
    // left at that moment; on the free map that is gone too by 1500. Premium at 1200 is halfway:
    // 0.5 to the power 2.5 is about 0.177, so the score is about 8232 + 500.
    for (const Time& c : {Time{0, MapTypeId::Free, 10500}, Time{1200, MapTypeId::Free, 500},
                          Time{1500, MapTypeId::Free, 0}, Time{2400, MapTypeId::Premium, 500},
                          Time{1200, MapTypeId::Premium, (1 - std::pow(0.5, 2.5)) * 10000 + 500}})
        EXPECT_NEAR(MatchScoresController::GameTimeScore(c.seconds, c.map), c.score, 1e-6) << c.seconds;
    // Written out instead of using EXPECT_THROW because the message is checked as well.
    // ADD_FAILURE is reached only when the call returns without throwing.
    try {
        MatchScoresController::GameTimeScore(0, MapTypeId::None);
        ADD_FAILURE() << "no error for a map of no type";
    } catch (const core::KestraneException& e) {
        EXPECT_STREQ(e.what(), "Ïnvalid map type.");
    }
}

using Config = game_config_stub::GameConfigStub<>;

// Spawns nothing itself. The controller learns of new units through the event, which the test
// raises by hand.
class Spawner : public base::Trackable, public core::IUnitSpawnHelper {
public:
    base::Ref<core::IUnitHelper> Spawn(base::Ref<core::ITeamHelper>, base::Ref<core::IUnitHelper>,
                                       const core::Vector3&, const std::string&,
                                       std::function<void(base::Ref<core::IUnitHelper>)>) override {
        return nullptr;
    }
    core::SpawnEventHandler& OnSpawnComplete() override { return spawned; }
    core::SpawnEventHandler spawned;
};

class MatchScoresTest : public testing::Test {
protected:
    // Initialise comes last, so every stubbed answer is in place whenever the controller first
    // asks for it.
    void SetUp() override {
        player.Behave(0, core::PlayerTypeId::Human);
        mine.teamId = 0;
        enemy.teamId = 1;
        // Only this unit belongs to the player at the start; the one named spawned has to reach
        // the controller through the spawner's event.
        player.units = {&mine};
        ON_CALL(teams, GetPlayerTeam()).WillByDefault(Return(base::Ref<core::ITeamHelper>(&player)));
        ON_CALL(teams, GetBasesAll())
            .WillByDefault(Return(std::vector<base::Ref<core::ITeamBaseHelper>>{&bases[0], &bases[1]}));
        // ReturnRef hands out the base's own handler, so a capture raised by the test reaches
        // whoever subscribed through the mock.
        for (auto& b : bases)
            ON_CALL(b, OnBaseCaptured()).WillByDefault(ReturnRef(b.captured));
        ON_CALL(player, GetUnitSpawnHelper())
            .WillByDefault(Return(base::Ref<core::IUnitSpawnHelper>(&spawner)));
        // Oil is the one resource set up, which the later check of zero provisions relies on.
        ON_CALL(player, GetResource("oil")).WillByDefault(Return(base::Ref<core::IResourceHelper>(&oil)));
        // ReturnPointee reads the field at each call, so a test can move the clock after SetUp; a
        // plain Return would keep the 0 of this moment.
        ON_CALL(game, GetGameTime()).WillByDefault(testing::ReturnPointee(&seconds));
        controller.Initialise(&game, &teams, &config, &combat);
    }
    struct Base : NiceMock<battle_fakes::MockBase> {
        core::TeamBaseEventHandler captured;
    };

    NiceMock<battle_fakes::MockTeam> player;
    profile_fakes::FightingUnit<> mine, enemy, spawned;
    Base bases[2];
    Spawner spawner;
    profile_fakes::ResourceStub oil{"oil", 0};
    core::UnitCombatEvents combat;
    Config config;
    float seconds = 0;
    NiceMock<battle_fakes::MockTeamsHelper> teams;
    NiceMock<battle_fakes::MockGameControllerHelper> game;
    // Declared last and so destroyed first, while the doubles it was given still exist.
    MatchScoresController controller;
};

// With nothing captured, killed or saved, the total is what no losses and no elapsed time are
// worth: 25000 + 15000 + 10500 = 50500.
TEST_F(MatchScoresTest, AnEmptyGameOnAFreeMapScoresTheFloorOfEveryPart) {
    game.started.Raise(core::GameEventArgs{});
    EXPECT_DOUBLE_EQ(controller.GetTotalScore(), 0 + 25000 + 0 + 15000 + 0 + 0 + 10500);
}

TEST_F(MatchScoresTest, CountsTheGameFromStartToEnd) {
    controller.HandleBaseCaptured();  // before the start the keys are absent: nothing counts
    EXPECT_EQ(controller.GetBasesCaptured(), 0);
    game.started.Raise(core::GameEventArgs{});

    // The arguments are the former owner and the new one, and the player is team 0.
    bases[0].captured.Raise(1, 0);  // taken by the player
    bases[1].captured.Raise(0, 2);  // lost
    bases[1].captured.Raise(2, 1);  // between enemies: no count
    // Three destroyed targets are reported below, but only the one between the begin and end of
    // the player's own attack counts, hence one enemy killed.
    combat.OnCombatBegin.Raise(&mine, &enemy);
    mine.combat.HandleTargetDestroyed();
    combat.OnCombatEnd.Raise(&mine, &enemy);
    mine.combat.HandleTargetDestroyed();  // after its attack: not counted
    combat.OnCombatBegin.Raise(&enemy, &mine);
    enemy.combat.HandleTargetDestroyed();  // an enemy's kill
    mine.health.HandleDestroy();
    mine.health.HandleDestroy();  // a unit is lost once
    // This unit joined after the start, so its loss counts only if the controller begins watching
    // it on this event. With the first unit that makes two lost.
    spawner.spawned.Raise(core::SpawnEventArgs{&spawned});
    spawned.health.HandleDestroy();
    oil.value = 100;
    seconds = 600.7f;

    EXPECT_EQ(controller.GetBasesCaptured(), 1);
    EXPECT_EQ(controller.GetBasesLost(), 1);
    EXPECT_EQ(controller.GetEnemyUnitsKilled(), 1);
    EXPECT_EQ(controller.GetTeamUnitsKilled(), 2);
    EXPECT_EQ(controller.GetOilResources(), 100);
    EXPECT_EQ(controller.GetProvisionsResources(), 0);  // the team has none
    // The getter drops the fraction of 600.7, whereas the total below is worked out from the
    // unrounded time.
    EXPECT_EQ(controller.GetGameTimeSeconds(), 600);

    game.ended.Raise(core::GameEventArgs{});
    bases[0].captured.Raise(1, 0);
    EXPECT_EQ(controller.GetBasesCaptured(), 1);  // readable, no longer counting
    const double expected =
        MatchScoresController::BasesCapturedScore(1) + MatchScoresController::BasesLostScore(1) +
        MatchScoresController::EnemyUnitsKilledScore(1) + MatchScoresController::TeamUnitsKilledScore(2) +
        MatchScoresController::ResourceScore(100) +
        MatchScoresController::GameTimeScore(600.7f, MapTypeId::Free);
    EXPECT_DOUBLE_EQ(controller.GetTotalScore(), expected);

    // The map type is looked up when the total is asked for, so changing it after the game still
    // has an effect.
    config.map = MapTypeId::None;
    EXPECT_THROW(controller.GetTotalScore(), core::KestraneException);
}

}  // namespace
