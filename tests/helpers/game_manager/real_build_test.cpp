#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "../bases/bases_scene.h"
#include "helpers/bases/team_base_helper.h"
#include "helpers/combat/combat_manager_helper.h"
#include "helpers/game_builders/game_builder_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/turn_actions/move_turn_action_helper.h"
#include "helpers/turn_actions/spawn_turn_action_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "services/rooms/network.h"
#include "session_scene.h"
#include "stage/world/scenes.h"
#include "support/relay_room_stages.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::GameTypeId;

/// A team with the real spawner and turn actions, and one placement of one rifleman.
std::string Team(int id, float x, float z, bool networked) {
    const std::string n = std::to_string(id);
    return R"({"name": "Team )" + n + R"(", "components": [
        {"type": "TeamHelper", "fields": {"teamId": )" +
           n + R"(, "humanTeamTypeTemplate": "Human Team Type", "aiTeamTypeTemplate": "AI Team Type"}},
        {"type": "UnitSpawnHelper"}, {"type": "TeamTurnActionHelper"}, {"type": "MoveTurnActionHelper"},
        {"type": "SpawnTurnActionHelper"}, {"type": "CombatTurnActionHelper"})" +
           std::string(networked ? R"(, {"type": "NetworkView"})" : "") + R"(],
      "children": [{"name": "Placement", "position": [)" +
           std::to_string(x) + ", 0, " + std::to_string(z) +
           R"(], "components": [{"type": "PlacementHelper", "fields": {"baseRadius": 2,
            "unitTemplate": "Templates/Rifleman", "baseTemplate": "Templates/Base"}}]}]})";
}

/// A game of four teams, capture the base, one starting unit a placement, the game
/// manager kept with the turn order below it, and a neutral placement between teams.
/// `gameType` 1 is a match, 2 a networked game of two players.
std::string ArenaScene(int gameType) {
    const bool networked = gameType == 2;
    return R"({"objects": [
      {"name": "Register", "components": [{"type": "ReferenceRegisterHelper"}]},
      {"name": "Config", "components": [{"type": "GameConfigHelper", "fields": {"gameType": )" +
           std::to_string(gameType) + R"(, "defaultGameMode": 0, "defaultPlayerTypes": )" +
           (networked ? "[1, 1, 0, 0]" : "[1, 2, 2, 2]") + R"(, "playerTeamId": 0, "startUnitCount": 1}}]},
      {"name": "Arena Center", "tag": "Arena Center", "position": [0, 0, 0]},
      {"name": "Templates", "active": false, "children": [
        {"name": "Rifleman", "template": "units/Test Rifleman"}, {"name": "Base", "template": "bases/Base"}]},
      {"name": "Game Managers", "components": [{"type": "GameManagerHelper", "fields": {
          "turnControllerHelper": "Game Managers/Turn Order", "gameControllerHelper": "Game Managers/Turn Order",
          "combatManagerHelper": "Game Managers/Combat Manager"}}],
       "children": [{"template": "Turn Order"},
                    {"name": "Combat Manager", "components": [{"type": "CombatManagerHelper"}]}]},
      {"name": "Arena", "components": [{"type": "ArenaHelper", "fields": {"arenaIndex": 0, "arenaName": "Forest",
          "gameRoomScale": [1, 1, 1], "gameRoomCenter": [0, 0, 0]}}],
       "children": [{"name": "Circle", "components": [{"type": "CircleCameraTargetHelper"}], "children": [{"name": "Preview", "components": [{"type": "CameraCircleHelper"}]}]},
                    {"name": "Builder", "components": [{"type": ")" +
           (networked ? "MultiplayerBuilderHelper" : "MatchBuilderHelper") + R"("}], "children": [)" +
           Team(0, -8, 0, networked) + "," + Team(1, 8, 0, networked) + "," + Team(2, 0, 8, networked) + "," +
           Team(3, 0, -12, networked) +
           R"(, {"name": "Neutral", "position": [-5, 0, -5], "components": [{"type": "NeutralPlacementHelper",
               "fields": {"unitTemplate": "Templates/Rifleman", "baseTemplate": "Templates/Base"}}]}]}]}]})";
}

class RealBuild : public testing::Test {
protected:
    void SetUp() override {
        bases_scene::AddContent(stage);
        stage.GetContent().AddText("scenes/main_menu_vr.json", R"({"objects": [{"name": "Menu"}]})");
        stage.GetContent().AddText("scenes/arena_match.json", ArenaScene(1));
    }
    void Tick() { stage.Tick(1.0f / 60); }
    void TickUntil(const std::function<bool()>& done, int limit = 900) {
        for (int i = 0; i < limit && !done(); ++i)
            Tick();
        ASSERT_TRUE(done());
    }
    helpers::TurnControllerHelper& Turns() { return *manager->GetTurnControllerHelper(); }
    helpers::TeamHelper& TeamOf(int id) {
        for (auto* team : stage.FindObjectsOfType<helpers::TeamHelper>(true))
            if (team->GetTeamId() == id)
                return *team;
        throw std::logic_error("no team " + std::to_string(id));
    }
    std::vector<helpers::UnitHelper*> UnitsOf(int id) {
        return TeamOf(id).Owner().GetComponentsInChildren<helpers::UnitHelper>();
    }
    helpers::TeamBaseHelper* BaseWithId(int id) {
        for (auto* base : stage.FindObjectsOfType<helpers::TeamBaseHelper>())
            if (base->GetTeamBaseId() == id)
                return base;
        return nullptr;
    }
    /// Loads the arena, creates the match and plays until team 0 has the first turn.
    void StartMatch() {
        stage.GetScenes().LoadNow("arena_match");
        manager = helpers::GameManagerHelper::Instance(stage);
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(dynamic_cast<helpers::MatchBuilderHelper*>(manager->GetGameBuilder().Get()));
        auto* combatManager =
            dynamic_cast<helpers::CombatManagerHelper*>(manager->GetCombatManagerHelper().Get());
        ASSERT_NE(combatManager, nullptr);
        EXPECT_FALSE(combatManager->Enabled());  // until the game starts
        manager->CreateGame(GameTypeId::Match);
        TickUntil([&] { return Turns().GetActiveTeamId() == 0; });
        EXPECT_TRUE(combatManager->Enabled());
    }

    stage::Stage stage{bases_scene::Options()};
    helpers::GameManagerHelper* manager = nullptr;
};

TEST_F(RealBuild, AMatchIsBuiltPlayedThroughTurnActionsCapturedQuitAndBuiltAgain) {
    StartMatch();
    EXPECT_TRUE(manager->GetGameControllerHelper()->GetGameIsRunning());
    for (int team = 0; team < 4; ++team)
        EXPECT_EQ(UnitsOf(team).size(), 1u) << "team " << team;
    // A base a team, numbered in build order, and the neutral one last.
    ASSERT_EQ(Turns().GetBasesAll().size(), 5u);
    helpers::TeamBaseHelper* neutral = BaseWithId(4);
    ASSERT_NE(neutral, nullptr);
    EXPECT_EQ(neutral->GetOwner(), -1);
    std::string captures;
    neutral->OnBaseCaptured().Add(
        [&captures](int from, int to) { captures += std::to_string(from) + ">" + std::to_string(to) + " "; });

    // Team 0 walks its rifleman into the neutral circle; the base is taken at turn end.
    base::Ref<core::IUnitHelper> walker = UnitsOf(0)[0];
    // Ordered 1 from the centre, where the base holds it a little short: the walk still
    // ends, so the turn does.
    TeamOf(0).GetMoveTurnActionHelper()->StartAutoNavigate(walker, {-5, 0, -4});
    TickUntil([&] { return Turns().GetActiveTeamId() == 1; });
    EXPECT_EQ(captures, "-1>0 ");
    EXPECT_EQ(neutral->Owner().Parent(), &TeamOf(0).Owner());

    // Team 1 deploys a rifleman; the turn ends when it stands.
    helpers::UnitHelper* source = &core::testing_support::MakeTemplate(stage, "Rifleman");
    base::Ref<core::IUnitHelper> made;
    TeamOf(1).GetSpawnTurnActionHelper()->SpawnUnit(&TeamOf(1), source, {6, 0, 4}, "Rifleman",
                                                    [&made](base::Ref<core::IUnitHelper> u) { made = u; });
    TickUntil([&] { return Turns().GetActiveTeamId() == 2; });
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetTeamId(), 1);
    EXPECT_EQ(UnitsOf(1).size(), 2u);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing::PrintToString(stage.Log().Errors());

    manager->QuitGame();
    TickUntil([&] { return stage.GetScenes().IsLoaded("main_menu_vr"); });
    Tick();
    EXPECT_EQ(helpers::GameManagerHelper::Instance(stage), nullptr);
    EXPECT_TRUE(stage.FindObjectsOfType<helpers::TeamBaseHelper>(true).empty());

    // The second game starts from nothing of the first.
    StartMatch();
    EXPECT_EQ(Turns().GetRoundsCompleted(), 0);
    EXPECT_FALSE(Turns().GetWinningTeam());
    EXPECT_EQ(Turns().GetBasesAll().size(), 5u);
    EXPECT_EQ(BaseWithId(4)->GetOwner(), -1);
    EXPECT_EQ(UnitsOf(1).size(), 1u);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing::PrintToString(stage.Log().Errors());
}

/// Two players create the same networked game, each on its own stage joined through
/// the relay; the build completes and the game starts on both.
class RealNetworkBuild : public testing_support::RelayRoomStages {};

TEST_F(RealNetworkBuild, TwoPlayersBuildTheSameGameThroughTheirGameManagers) {
    for (int i = 0; i < 2; ++i) {
        stage::Stage& s = AddStage(bases_scene::Options());
        bases_scene::AddContent(s);
        s.GetScenes().LoadFromText("arena", ArenaScene(2), stage::LoadMode::Single, "arena.json");
        helpers::GameConfigHelper::Instance(s)->SetPlayerTeamId(i);
        Join(static_cast<std::size_t>(i), "P" + std::to_string(i), "Battle", "Forest", 4);
    }
    // The second player creates its game first: its build waits for the master's.
    for (int i : {1, 0})
        helpers::GameManagerHelper::Instance(*stages[static_cast<std::size_t>(i)])
            ->CreateGame(GameTypeId::Multiplayer);
    auto started = [this] {
        for (auto& s : stages) {
            auto* game = helpers::GameManagerHelper::Instance(*s)->GetGameControllerHelper();
            if (!game || !game->GetGameIsRunning())
                return false;
        }
        return true;
    };
    TickUntil(started);
    for (auto& s : stages) {
        auto* turns = helpers::GameManagerHelper::Instance(*s)->GetTurnControllerHelper();
        EXPECT_EQ(turns->GetActiveTeamId(), 0);
        // A unit of each human team; their two bases, the empty slots' and the neutral one.
        EXPECT_EQ(s->FindObjectsOfType<helpers::UnitHelper>().size(), 2u);
        EXPECT_EQ(s->FindObjectsOfType<helpers::TeamBaseHelper>().size(), 5u);
        EXPECT_EQ(turns->GetBasesAll().size(), 5u);
        EXPECT_EQ(s->Log().ErrorCount(), 0u) << testing::PrintToString(s->Log().Errors());
    }
}

}  // namespace
