/*
 * Plays a complete scripted match on the shipped arena, once for each of three game modes, then
 * starts a second match on the same stage to check that nothing carries over. One commander gives
 * the orders for whichever team is active, while event handlers and before-and-after snapshots of
 * resources and health fill a shared tally. The end state is judged by the rules of the mode, the
 * tally must show that the main turn actions really happened, and the fresh match must match the
 * first one's opening bases and unit counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>

#include "core/destruction/i_unit_destruct_helper.h"
#include "core/validation/validator.h"
#include "game/battle/configured_battle.h"
#include "helpers/arenas/arena_helper.h"
#include "helpers/bases/team_base_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/morale/team_morale_meter_manager_helper.h"
#include "helpers/non_player_actions/battleship_action.h"
#include "helpers/non_player_actions/bomber_fly_over_action.h"
#include "helpers/non_player_actions/fly_over_helper.h"
#include "helpers/non_player_actions/unit_drop_fly_over_action.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "shipped_arena.h"
#include "support/scripted_commander.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::GameModeId;
using core::PlayerTypeId;

/// What happened on the way through a game, besides the commander's own tally.
struct Seen {
    int turns = 0;
    int captures = 0;
    // Counted per resource and turn: two teams that each end a turn richer in one resource add 2.
    int resourceGains = 0;
    int heals = 0;
    // Starts at 1, so the closing check for more than 1 needs at least one unit seen above that
    // rank.
    int highestRank = 1;
};

class WholeGame : public testing::TestWithParam<GameModeId> {
protected:
    void SetUp() override {
        stage.Log().ClearSinks();
        shipped_arena::AddContent(stage);
    }
    void Tick() { stage.Tick(1.0f / 60); }
    // The condition is tested before every tick and once more at the end, so it may run up to
    // limit + 1 times and must not change anything itself. A condition that already holds costs no
    // tick. At 60 ticks a second, a limit of 900 is 15 seconds of game time.
    bool TickUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i)
            Tick();
        return done();
    }
    // Goes through the battle's manager on each call, so it may be used only once a match has been
    // started.
    helpers::TurnControllerHelper& Turns() { return *battle.Manager()->GetTurnControllerHelper(); }

    game::BattleSettings Settings() const {
        game::BattleSettings settings;
        settings.arenaScene = shipped_arena::kScene;
        settings.gameMode = GetParam();
        // All four corners are played, by people; in the morale game only the two south
        // ones: once team 1's morale has gone, two more teams would still have to be beaten.
        const PlayerTypeId far =
            GetParam() == GameModeId::MaintainMorale ? PlayerTypeId::None : PlayerTypeId::Human;
        settings.playerTypes = {PlayerTypeId::Human, PlayerTypeId::Human, far, far};
        settings.startUnitCount = 2;
        settings.seed = 7;
        return settings;
    }

    // Runs twice in a test, for the first match and for the one after it, with identical settings;
    // that is what makes the two openings comparable.
    void StartGame() {
        battle.Start(Settings());
        ASSERT_TRUE(TickUntil([&] { return battle.IsRunning(); }, 900)) << Errors();
        ASSERT_EQ(Turns().GetActiveTeamId(), 0);
        // The scripted game is played without the arena's bombers: their bombs and draws
        // would take it off the course that these checks follow.
        for (auto* flight : stage.FindObjectsOfType<helpers::BomberFlyOverAction>())
            flight->Owner().SetActive(false);
        // Nor, in the morale game, with the battleship: it shells a side drawn afresh for
        // every salvo and can put team 0 out before team 1's morale has run down.
        if (GetParam() == GameModeId::MaintainMorale)
            for (auto* ship : stage.FindObjectsOfType<helpers::BattleshipAction>())
                ship->Owner().SetActive(false);
        for (auto* flight : stage.FindObjectsOfType<helpers::FlyOverHelper>())
            flight->Owner().SetActive(false);
    }

    /// Plays turns through the commander until the game names its winner.
    /// Once the first shot has been fired, team 1's player waits `ponderSeconds` before
    /// each order.
    void PlayToTheEnd(testing_support::ScriptedCommander& commander, int maxTurns, float ponderSeconds) {
        int turnEnds = 0;
        Turns().OnTurnEnd().Add([&turnEnds](const core::TurnEventArgs&) { ++turnEnds; });
        for (auto* base : stage.FindObjectsOfType<helpers::TeamBaseHelper>())
            base->OnBaseCaptured().Add([this](int, int) { ++seen.captures; });
        while (battle.IsRunning() && seen.turns < maxTurns) {
            // Both snapshots are taken before any waiting or ordering, so the comparison after the
            // turn covers everything that happened in it.
            const std::map<std::string, int> resources = Resources();
            const std::map<const void*, float> health = Health();
            // Remembered before the wait below, because a turn may end by itself while the player
            // ponders. The count then already exceeds this value, the order is skipped, and the
            // later wait returns at once.
            const int ends = turnEnds;
            // With 9 seconds this ticks up to 540 frames; with 0 the loop body never runs. The
            // wait stops early when the turn or the battle ends.
            if (Turns().GetActiveTeamId() == 1 && commander.Counts().attacks > 0)
                for (int frame = 0; frame < ponderSeconds * 60 && battle.IsRunning() && turnEnds == ends;
                     ++frame)
                    Tick();
            if (!battle.IsRunning())
                break;
            if (turnEnds == ends)
                commander.Command();
            // Allows 3600 frames, a minute of game time, for the ordered turn to finish. A battle
            // that ends in mid-turn also counts, since no turn end need follow it.
            ASSERT_TRUE(TickUntil([&] { return turnEnds > ends || !battle.IsRunning(); }, 60 * 60))
                << "turn " << seen.turns << " of team " << Turns().GetActiveTeamId() << " never ended\n"
                << Errors();
            commander.AfterTurn();
            ++seen.turns;
            // Only rises are counted, and only for resources present in both snapshots; spending
            // in the same turn can hide a gain.
            for (const auto& [key, value] : Resources())
                if (resources.contains(key) && value > resources.at(key))
                    ++seen.resourceGains;
            // A unit deployed during the turn has no earlier health and is passed over, and one
            // that was lost is missing from the new snapshot. A unit going from 40 to 55 adds one
            // heal, whatever the amount.
            for (const auto& [unit, now] : Health())
                if (health.contains(unit) && now > health.at(unit))
                    ++seen.heals;
            // Sampled after every turn rather than at the end, so a promoted unit that is later
            // destroyed still counts.
            for (auto* unit : stage.FindObjectsOfType<helpers::UnitHelper>())
                seen.highestRank = std::max(seen.highestRank, unit->GetUnitRank());
        }
    }
    std::string Errors() { return shipped_arena::Joined(shipped_arena::UnexpectedErrors(stage)); }
    std::map<int, int> BaseOwners() {  // base id -> owner
        std::map<int, int> owners;
        for (const auto& base : Turns().GetBasesAll())
            owners[base->GetTeamBaseId()] = base->GetOwner();
        return owners;
    }
    std::map<int, std::size_t> UnitCounts() {  // team id -> units
        std::map<int, std::size_t> counts;
        for (const auto& team : Turns().GetTeams())
            counts[team->GetTeamId()] = team->GetTeamUnits().size();
        return counts;
    }
    // The key is the team id followed by the resource name, which keeps same-named resources of
    // different teams apart: "Ore" of team 1 becomes "1Ore".
    std::map<std::string, int> Resources() {
        std::map<std::string, int> values;
        for (const auto& team : Turns().GetTeams())
            for (const auto& resource : team->GetResourcesAll())
                values[std::to_string(team->GetTeamId()) + resource->GetResourceName()] =
                    resource->GetValue();
        return values;
    }
    // Units are keyed by address purely as an identity to match two snapshots; the key is never
    // dereferenced. Units without a destruct helper are left out.
    std::map<const void*, float> Health() {
        std::map<const void*, float> values;
        for (auto* unit : stage.FindObjectsOfType<helpers::UnitHelper>())
            if (auto destruct = unit->GetDestructHelper())
                values[unit] = destruct->GetHealth();
        return values;
    }

    // Declared before the battle, which is built on it, and therefore destroyed after it.
    stage::Stage stage{shipped_arena::Options()};
    game::ConfiguredBattle battle{stage};
    Seen seen;
};

TEST_P(WholeGame, IsPlayedThroughTheTurnActionsToItsEndAndASecondGameStartsClean) {
    const GameModeId mode = GetParam();
    const bool bases = mode != GameModeId::LastManStanding;
    StartGame();
    // Bases must exist exactly in the modes that use them; last man standing has to start with
    // none.
    ASSERT_EQ(Turns().GetBasesAll().empty(), !bases);
    // Taken before the first order, as the reference for the second match's opening.
    const std::map<int, int> firstOwners = BaseOwners();
    const std::map<int, std::size_t> firstUnits = UnitCounts();
    auto* gunner = shipped_arena::Template(stage, "Gunner");
    // A rifleman asked for 20 above the ground comes by the arena's drop aircraft.
    auto* paratrooper = shipped_arena::Template(stage, "Rifleman");
    auto* aircraft = stage.FindObjectOfType<helpers::UnitDropFlyOverAction>();
    ASSERT_TRUE(gunner && paratrooper && aircraft);
    int flights = 0;
    aircraft->OnFlyOverActionComplete().Add([&flights](const core::Vector3&) { ++flights; });
    testing_support::ScriptedCommander commander(stage, 7,
                                                 {{gunner->GetComponent<helpers::UnitHelper>(), 0},
                                                  {paratrooper->GetComponent<helpers::UnitHelper>(), 20}});
    // In the morale game team 1's player ponders each order well past the grace time
    // once the armies have met, so its morale runs out before the bases are decided.
    constexpr int kTurnLimit = 400;
    PlayToTheEnd(commander, kTurnLimit, mode == GameModeId::MaintainMorale ? 9.0f : 0.0f);
    // Also stops the test when a turn never ended: that failure leaves only PlayToTheEnd, with the
    // battle still running.
    ASSERT_FALSE(battle.IsRunning()) << "no winner within " << kTurnLimit << " turns ("
                                     << Turns().GetRoundsCompleted() << " rounds, "
                                     << commander.Counts().attacks << " attacks)";
    std::cout << "[ whole game ] " << testing::UnitTest::GetInstance()->current_test_info()->name() << ": "
              << seen.turns << " turns, " << Turns().GetRoundsCompleted() << " rounds, "
              << commander.Counts().attacks << " attacks, " << commander.Counts().drops << " drops, "
              << commander.Counts().parachutes << " parachutes (" << flights << " flights), " << seen.captures
              << " captures, winner "
              << (Turns().GetWinningTeam() ? Turns().GetWinningTeam()->GetTeamId() : -1) << "\n";
    // The game ends with its winner, or as soon as the player's team (0) is out.
    base::Ref<core::ITeamHelper> winner = Turns().GetWinningTeam();
    ASSERT_TRUE(winner || !Turns().GetTeam(0)->IsActiveInGame()) << "the game ended with neither";
    // Adds 1 for each unit that belongs to the team and passes the validator, so units still on
    // the stage but no longer valid do not count.
    const auto living = [&](int team) {
        int count = 0;
        for (auto* unit : stage.FindObjectsOfType<helpers::UnitHelper>())
            count += unit->GetTeamId() == team && core::Validator::ValidateUnit(unit);
        return count;
    };
    switch (mode) {
        case GameModeId::CaptureTheBase:
        case GameModeId::LastManStanding:
            for (const auto& team : Turns().GetTeams())
                if (!winner || team->GetTeamId() != winner->GetTeamId()) {
                    // Without a winner, team 0 is out but others may still be in play. If teams 2
                    // and 3 are active then, they are skipped, and team 0 and any other beaten
                    // team are checked.
                    if (!winner && team->IsActiveInGame())
                        continue;  // still playing when the player's team went out
                    // Losing every base beats a team in this mode even while some of its units
                    // live, so either condition is enough.
                    const bool basesLost = mode == GameModeId::CaptureTheBase && team->GetBases().empty();
                    EXPECT_TRUE(living(team->GetTeamId()) == 0 || basesLost) << "team " << team->GetTeamId();
                }
            break;
        // Reached by the morale mode, where the pondering falls on team 1 alone, so team 0 has to
        // be the winner.
        default:
            ASSERT_TRUE(winner);
            EXPECT_EQ(winner->GetTeamId(), 0);
            for (auto* meter : stage.FindObjectsOfType<helpers::TeamMoraleMeterHelper>(true)) {
                if (meter->GetTeamId() == 1) {
                    EXPECT_LE(meter->GetTeamMorale(), 0.0f);
                }
            }
    }

    const auto& tally = commander.Counts();
    EXPECT_GT(tally.movesRoundObstacles, 0);
    EXPECT_GT(tally.drops, 0);
    EXPECT_GT(tally.parachutes, 0);
    // Every parachute order must have led to exactly one completed flight.
    EXPECT_EQ(flights, tally.parachutes);
    EXPECT_GT(tally.attacks, 0);
    EXPECT_EQ(seen.captures > 0, bases);
    EXPECT_GT(seen.resourceGains, 0);
    EXPECT_GT(seen.heals, 0);
    EXPECT_GT(seen.highestRank, 1);
    // Comparing the text instead of a count makes a failure print the logged errors.
    EXPECT_EQ(Errors(), "");

    battle.End();
    // The old match must have ended completely before the same battle object is started again; 300
    // frames give it 5 seconds.
    ASSERT_TRUE(TickUntil([&] { return battle.HasEnded(); }, 300));
    StartGame();
    EXPECT_EQ(Turns().GetRoundsCompleted(), 0);
    EXPECT_FALSE(Turns().GetWinningTeam());
    EXPECT_EQ(BaseOwners(), firstOwners);
    EXPECT_EQ(UnitCounts(), firstUnits);
    EXPECT_EQ(Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Modes, WholeGame,
                         testing::Values(GameModeId::CaptureTheBase, GameModeId::LastManStanding,
                                         GameModeId::MaintainMorale),
                         [](const testing::TestParamInfo<GameModeId>& info) {
                             // Test names must be unique within the suite. The last branch takes
                             // every remaining mode, so a further mode in the list needs its own
                             // name here, and its own case in the switch on the mode.
                             return std::string(info.param == GameModeId::CaptureTheBase ? "CaptureTheBase"
                                                : info.param == GameModeId::LastManStanding
                                                    ? "LastManStanding"
                                                    : "MaintainMorale");
                         });

}  // namespace
