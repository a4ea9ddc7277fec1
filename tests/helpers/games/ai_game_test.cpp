#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <string>

#include "core/game_config/expertise_setting.h"
#include "core/teams/i_team_helper.h"
#include "game/battle/configured_battle.h"
#include "helpers/ai/team_ai_turn_helper.h"
#include "helpers/bases/team_base_helper.h"
#include "helpers/combat/combat_events_module.h"
#include "helpers/deployment/deployment_manager_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "shipped_arena.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::ExpertiseSetting;
using core::PlayerTypeId;

/// What the AI did over a game, seen from the game itself rather than from the AI.
struct Tally {
    int turns = 0;
    int moves = 0;  // turns in which a unit of the active team walked
    int attacks = 0;
    int captures = 0;
    int deployments = 0;
    std::map<std::string, int> actions;  // the AI's own account, by action
};

/// Two AI teams, at the hardest and the easiest difficulty, play a whole game on the
/// shipped Forest arena with the shipped trees, nobody ordering them: every turn is the
/// AI's, through the teams' real turn actions.
class AIGame : public testing::Test {
protected:
    void SetUp() override {
        stage.Log().ClearSinks();
        stage.Log().AddSink([this](const base::LogRecord& line) {
            const std::string marker = ": AI action ";
            if (auto at = line.message.find(marker); at != std::string::npos)
                ++tally.actions[line.message.substr(at + marker.size())];
        });
        shipped_arena::AddContent(stage);
    }
    void Tick() { stage.Tick(1.0f / 60); }
    helpers::TurnControllerHelper& Turns() { return *battle.Manager()->GetTurnControllerHelper(); }
    std::map<const void*, core::Vector3> Positions(int team) {
        std::map<const void*, core::Vector3> positions;
        for (auto* unit : stage.FindObjectsOfType<helpers::UnitHelper>())
            if (unit->GetTeamId() == team)
                positions[unit] = unit->GetPosition();
        return positions;
    }

    stage::Stage stage{shipped_arena::Options()};
    game::ConfiguredBattle battle{stage};
    Tally tally;
};

TEST_F(AIGame, PlaysTheShippedArenaToItsEndThroughTheTurnActions) {
    game::BattleSettings settings;
    settings.arenaScene = shipped_arena::kScene;
    // Morale decides: each team loses morale while it is on turn, so the game ends with
    // the team that keeps its own up.
    settings.gameMode = core::GameModeId::MaintainMorale;
    settings.playerTypes = {PlayerTypeId::AI, PlayerTypeId::AI, PlayerTypeId::None, PlayerTypeId::None};
    settings.expertise = {ExpertiseSetting::Elite, ExpertiseSetting::Friendly, ExpertiseSetting::Unknown,
                          ExpertiseSetting::Unknown};
    settings.startUnitCount = 2;
    settings.seed = 11;
    battle.Start(settings);
    for (int frame = 0; frame < 900 && !battle.IsRunning(); ++frame)
        Tick();
    ASSERT_TRUE(battle.IsRunning()) << shipped_arena::Joined(shipped_arena::UnexpectedErrors(stage));
    for (auto* ai : stage.FindObjectsOfType<helpers::TeamAITurnHelper>())
        ASSERT_TRUE(ai->GetTeam()) << "every team carries the AI turn";

    int turnEnds = 0;
    Turns().OnTurnEnd().Add([&turnEnds](const core::TurnEventArgs&) { ++turnEnds; });
    for (auto* base : stage.FindObjectsOfType<helpers::TeamBaseHelper>())
        base->OnBaseCaptured().Add([this](int, int) { ++tally.captures; });
    auto* deployment = stage.FindObjectOfType<helpers::DeploymentManagerHelper>(true);
    ASSERT_NE(deployment, nullptr);
    deployment->OnUnitDeployed().Add([this] { ++tally.deployments; });
    stage.Get<helpers::CombatEventsModule>().events.OnCombatBegin.Add(
        [this](const auto&...) { ++tally.attacks; });

    constexpr int kTurnLimit = 400;
    while (battle.IsRunning() && tally.turns < kTurnLimit) {
        const int team = Turns().GetActiveTeamId();
        const auto before = Positions(team);
        const int ends = turnEnds;
        // An AI turn is chosen within a frame per unit and played out within a minute.
        for (int frame = 0; frame < 60 * 60 && turnEnds == ends && battle.IsRunning(); ++frame)
            Tick();
        ASSERT_TRUE(turnEnds > ends || !battle.IsRunning())
            << "turn " << tally.turns << " of team " << team << " never ended\n"
            << shipped_arena::Joined(shipped_arena::UnexpectedErrors(stage));
        ++tally.turns;
        for (const auto& [unit, now] : Positions(team))
            if (before.contains(unit) &&
                std::hypot(now[0] - before.at(unit)[0], now[2] - before.at(unit)[2]) > 1) {
                ++tally.moves;
                break;
            }
    }
    std::cout << "[ AI game ] " << tally.turns << " turns, " << Turns().GetRoundsCompleted() << " rounds, "
              << tally.moves << " moves, " << tally.attacks << " fire sequences, " << tally.captures
              << " captures, " << tally.deployments << " deployments, winner "
              << (Turns().GetWinningTeam() ? Turns().GetWinningTeam()->GetTeamId() : -1) << "\n";
    for (const auto& [action, count] : tally.actions)
        std::cout << "[ AI game ]   " << action << ": " << count << "\n";

    EXPECT_EQ(shipped_arena::Joined(shipped_arena::UnexpectedErrors(stage)), "");
    ASSERT_FALSE(battle.IsRunning()) << "no winner within " << kTurnLimit << " turns";
    ASSERT_TRUE(Turns().GetWinningTeam());
    EXPECT_GT(tally.moves, 0);
    EXPECT_GT(tally.attacks, 0);
    EXPECT_GT(tally.captures, 0);
    EXPECT_GT(tally.deployments, 0);
}

}  // namespace
