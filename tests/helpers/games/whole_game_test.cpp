#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "core/destruction/i_unit_destruct_helper.h"
#include "core/validation/validator.h"
#include "game/battle/configured_battle.h"
#include "games_arena.h"
#include "helpers/arenas/arena_helper.h"
#include "helpers/bases/team_base_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/morale/team_morale_meter_manager_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "support/scripted_commander.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::GameModeId;
using core::PlayerTypeId;

constexpr const char* kArena = "games_yard";

/// What happened on the way through a game, besides the commander's own tally.
struct Seen {
    int turns = 0;
    int captures = 0;
    int resourceGains = 0;
    int heals = 0;
    int highestRank = 1;
};

class WholeGame : public testing::TestWithParam<GameModeId> {
protected:
    void SetUp() override {
        stage.Log().ClearSinks();
        games_arena::AddContent(stage, kArena, 2, false);
        games_arena::BakeNavigation(stage);
    }
    void Tick() { stage.Tick(1.0f / 60); }
    bool TickUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i)
            Tick();
        return done();
    }
    helpers::TurnControllerHelper& Turns() { return *battle.Manager()->GetTurnControllerHelper(); }

    game::BattleSettings Settings() const {
        game::BattleSettings settings;
        settings.arenaScene = kArena;
        settings.gameMode = GetParam();
        settings.playerTypes = {PlayerTypeId::Human, PlayerTypeId::Human, PlayerTypeId::None,
                                PlayerTypeId::None};
        settings.seed = 7;
        return settings;
    }

    void StartGame() {
        battle.Start(Settings());
        ASSERT_TRUE(TickUntil([&] { return battle.IsRunning(); }, 900))
            << core::testing_support::ErrorsText(stage);
        ASSERT_EQ(Turns().GetActiveTeamId(), 0);
    }

    /// Plays turns through the commander until the game names its winner.
    /// Team 1's player waits `ponderSeconds` before each order.
    void PlayToTheEnd(testing_support::ScriptedCommander& commander, int maxTurns, float ponderSeconds) {
        int turnEnds = 0;
        Turns().OnTurnEnd().Add([&turnEnds](const core::TurnEventArgs&) { ++turnEnds; });
        for (auto* base : stage.FindObjectsOfType<helpers::TeamBaseHelper>())
            base->OnBaseCaptured().Add([this](int, int) { ++seen.captures; });
        while (battle.IsRunning() && seen.turns < maxTurns) {
            const std::map<std::string, int> resources = Resources();
            const std::map<const void*, float> health = Health();
            const int ends = turnEnds;
            if (Turns().GetActiveTeamId() == 1)
                for (int frame = 0; frame < ponderSeconds * 60 && battle.IsRunning() && turnEnds == ends;
                     ++frame)
                    Tick();
            if (!battle.IsRunning())
                break;
            if (turnEnds == ends)
                commander.Command();
            ASSERT_TRUE(TickUntil([&] { return turnEnds > ends || !battle.IsRunning(); }, 60 * 60))
                << "turn " << seen.turns << " of team " << Turns().GetActiveTeamId() << " never ended";
            commander.AfterTurn();
            ++seen.turns;
            for (const auto& [key, value] : Resources())
                if (resources.contains(key) && value > resources.at(key))
                    ++seen.resourceGains;
            for (const auto& [unit, now] : Health())
                if (health.contains(unit) && now > health.at(unit))
                    ++seen.heals;
            for (auto* unit : stage.FindObjectsOfType<helpers::UnitHelper>())
                seen.highestRank = std::max(seen.highestRank, unit->GetUnitRank());
        }
    }
    std::map<std::string, int> Resources() {
        std::map<std::string, int> values;
        for (const auto& team : Turns().GetTeams())
            for (const auto& resource : team->GetResourcesAll())
                values[std::to_string(team->GetTeamId()) + resource->GetResourceName()] =
                    resource->GetValue();
        return values;
    }
    std::map<const void*, float> Health() {
        std::map<const void*, float> values;
        for (auto* unit : stage.FindObjectsOfType<helpers::UnitHelper>())
            if (auto destruct = unit->GetDestructHelper())
                values[unit] = destruct->GetHealth();
        return values;
    }

    stage::Stage stage{games_arena::Options()};
    game::ConfiguredBattle battle{stage};
    Seen seen;
};

TEST_P(WholeGame, IsPlayedThroughTheTurnActionsToItsWinnerAndASecondGameStartsClean) {
    const GameModeId mode = GetParam();
    const bool bases = mode != GameModeId::LastManStanding;
    StartGame();
    ASSERT_EQ(Turns().GetBasesAll().size(), bases ? 3u : 0u);
    auto* templates = stage.FindObjectOfType<helpers::ArenaHelper>(true)->Owner().FindChild("Templates");
    ASSERT_NE(templates, nullptr);
    testing_support::ScriptedCommander commander(
        stage, 7,
        {{templates->FindChild("Game Gunner")->GetComponent<helpers::UnitHelper>(), 0},
         {templates->FindChild("Game Paratrooper")->GetComponent<helpers::UnitHelper>(), 10}});
    // In the morale game team 1's player ponders each order well past the grace time,
    // so its morale runs out before the bases are decided.
    PlayToTheEnd(commander, 500, mode == GameModeId::MaintainMorale ? 9.0f : 0.0f);
    ASSERT_FALSE(battle.IsRunning()) << "no winner after " << seen.turns << " turns";
    base::Ref<core::ITeamHelper> winner = Turns().GetWinningTeam();
    ASSERT_TRUE(winner);
    const int loser = 1 - winner->GetTeamId();
    const auto loserUnits = [&] {
        int living = 0;
        for (auto* unit : stage.FindObjectsOfType<helpers::UnitHelper>())
            living += unit->GetTeamId() == loser && core::Validator::ValidateUnit(unit);
        return living;
    };
    switch (mode) {
        case GameModeId::CaptureTheBase:
            EXPECT_TRUE(loserUnits() == 0 || Turns().GetTeam(loser)->GetBases().empty());
            break;
        case GameModeId::LastManStanding:
            EXPECT_EQ(loserUnits(), 0);
            break;
        default:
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
    EXPECT_GT(tally.attacks, 0);
    EXPECT_EQ(seen.captures > 0, bases);
    EXPECT_GT(seen.resourceGains, 0);
    EXPECT_GT(seen.heals, 0);
    EXPECT_GT(seen.highestRank, 1);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << core::testing_support::ErrorsText(stage);

    battle.End();
    ASSERT_TRUE(TickUntil([&] { return battle.HasEnded(); }, 300));
    StartGame();
    EXPECT_EQ(Turns().GetRoundsCompleted(), 0);
    EXPECT_FALSE(Turns().GetWinningTeam());
    std::map<int, int> owners;  // base id -> owner
    for (const auto& base : Turns().GetBasesAll())
        owners[base->GetTeamBaseId()] = base->GetOwner();
    const std::map<int, int> first =
        bases ? std::map<int, int>{{0, 0}, {1, 1}, {2, -1}} : std::map<int, int>();
    EXPECT_EQ(owners, first);
    for (int team = 0; team < 2; ++team)
        EXPECT_EQ(Turns().GetTeam(team)->GetTeamUnits().size(), 2u) << "team " << team;
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << core::testing_support::ErrorsText(stage);
}

INSTANTIATE_TEST_SUITE_P(Modes, WholeGame,
                         testing::Values(GameModeId::CaptureTheBase, GameModeId::LastManStanding,
                                         GameModeId::MaintainMorale),
                         [](const testing::TestParamInfo<GameModeId>& info) {
                             return std::string(info.param == GameModeId::CaptureTheBase ? "CaptureTheBase"
                                                : info.param == GameModeId::LastManStanding
                                                    ? "LastManStanding"
                                                    : "MaintainMorale");
                         });

}  // namespace
