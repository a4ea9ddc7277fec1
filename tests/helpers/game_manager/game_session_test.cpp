/*
 * Plays whole game sessions on a headless stage and checks them mostly through a compact log of
 * turn events. The fixture loads the scene text from session_scene.h and keeps the game manager
 * found in it; a test then creates a game and ticks until a given team is active. Turns are driven
 * either by a team's move and spawn actions or directly with CompleteTurn followed by EndTurn.
 * Building, walking and deploying take frames, so the tests wait for a state with TickUntil. The
 * last test uses the real spawner and a navigation mesh instead of the simple test components.
 */
#include <gtest/gtest.h>

#include <string>

#include "helpers/arenas/arena_helper.h"
#include "helpers/arenas/game_room_anchor.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/turn_actions/move_turn_action_helper.h"
#include "helpers/turn_actions/spawn_turn_action_helper.h"
#include "helpers/turn_actions/team_turn_action_helper.h"
#include "helpers/unit/unit_arena.h"
#include "helpers/unit/unit_helper.h"
#include "session_scene.h"
#include "stage/world/scenes.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::GameTypeId;

// Googletest makes a new fixture for each test, so stage, manager and log start empty every time.
// Load, or the same steps by hand, must come before Turns(), which dereferences the manager.
class GameSession : public testing::Test {
protected:
    void Load(int gameType, int builderKind = 1) {
        session_scene::AddContent(stage);
        // The scene is loaded from the text built here, not from the "scenes/session.json"
        // content, so a test can choose its own game type and builder kind.
        stage.GetScenes().LoadFromText("session", session_scene::SceneText(gameType, builderKind),
                                       stage::LoadMode::Single, "session.json");
        manager = helpers::GameManagerHelper::Instance(stage);
        ASSERT_NE(manager, nullptr);
    }
    // One frame is 1/60 second, the step TestWalk assumes when it moves its unit 0.1 units per
    // update.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            stage.Tick(1.0f / 60);
    }
    // Gives up after 600 frames, which is 10 seconds of stage time. The condition is evaluated
    // once more for the assertion, so it must have no side effects.
    void TickUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i)
            Tick();
        ASSERT_TRUE(done());
    }
    helpers::TurnControllerHelper& Turns() { return *manager->GetTurnControllerHelper(); }
    // Returns a reference, so an unknown id throws instead of giving null.
    helpers::TeamHelper& Team(int id) {
        for (auto* team : stage.FindObjectsOfType<helpers::TeamHelper>(true))
            if (team->GetTeamId() == id)
                return *team;
        throw std::logic_error("no team");
    }
    // Appends one letter and the team id per event: "B0 C0 E0 B1" means team 0 began, completed
    // and ended its turn, then team 1 began. Call it after Load and before CreateGame, or the
    // first "B0" is missed.
    void Record() {
        // The inner handler captures the label by value because it is still called long after
        // Record has returned.
        auto write = [this](const char* what) {
            return [this, what](const core::TurnEventArgs& a) {
                log += std::string(log.empty() ? "" : " ") + what + std::to_string(a.ActiveTeamId);
            };
        };
        Turns().OnTurnBegin().Add(write("B"));
        Turns().OnTurnComplete().Add(write("C"));
        Turns().OnTurnEnd().Add(write("E"));
    }

    stage::Stage stage;
    // Not owned: it belongs to the loaded scene and has to be fetched again once another scene has
    // replaced that one.
    helpers::GameManagerHelper* manager = nullptr;
    std::string log;
};

TEST_F(GameSession, AMatchIsBuiltStartsAndTeamsTakeTurnsWithAMoveAndADeployment) {
    Load(1);
    Record();
    int created = 0;
    manager->OnGameCreated.Add([&] {
        ++created;
        // Creation is announced before the game runs, so listeners still see a stopped game here.
        EXPECT_FALSE(manager->GetGameControllerHelper()->GetGameIsRunning());
    });
    manager->CreateGame(GameTypeId::Match);
    auto* builder = stage.FindObjectOfType<session_scene::TestBuilder>(true);
    TickUntil([&] { return Turns().GetActiveTeamId() == 0; });
    EXPECT_EQ(builder->builds, 1);
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(manager->GetGameControllerHelper()->GetGameIsRunning());
    EXPECT_EQ(log, "B0");

    // Team 0 moves its unit; the turn is committed at once and ends on arrival.
    auto* unit = Team(0).Owner().FindChild("Unit")->GetComponent<session_scene::WalkingUnit>();
    Team(0).GetMoveTurnActionHelper()->StartAutoNavigate(unit, {3, 0, 0});
    EXPECT_EQ(log, "B0 C0");
    // Ten frames cover at most 1 of the 3 units, so the turn must still be open.
    Tick(10);
    EXPECT_EQ(Turns().GetActiveTeamId(), 0);  // still walking
    TickUntil([&] { return Turns().GetActiveTeamId() == 1; });
    // TestWalk sets the exact target on its last step, so no wider tolerance is needed.
    EXPECT_FLOAT_EQ(unit->GetPosition()[0], 3);
    EXPECT_EQ(log, "B0 C0 E0 B1");

    // Team 1 deploys a unit; the turn ends when the spawner reports it.
    const int before = Team(1).GetUnitCount();
    base::Ref<core::IUnitHelper> made;
    // A null template is enough because TestSpawner ignores that argument and instantiates "Test
    // Unit". The callback writes to a local, which the wait below keeps in scope until the unit is
    // reported.
    Team(1).GetSpawnTurnActionHelper()->SpawnUnit(&Team(1), nullptr, {4, 0, 4}, "Rifleman",
                                                  [&made](base::Ref<core::IUnitHelper> u) { made = u; });
    EXPECT_EQ(log, "B0 C0 E0 B1 C1");
    TickUntil([&] { return Turns().GetActiveTeamId() == 0; });
    EXPECT_TRUE(made);
    EXPECT_EQ(Team(1).GetUnitCount(), before + 1);
    EXPECT_EQ(log, "B0 C0 E0 B1 C1 E1 B0");
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing::PrintToString(stage.Log().Errors());
}

TEST_F(GameSession, ATeamThatIsNotActiveCommitsNothing) {
    Load(1);
    Record();
    manager->CreateGame(GameTypeId::Match);
    TickUntil([&] { return Turns().GetActiveTeamId() == 0; });
    // Team 0 holds the turn, so this call must add no "C1" to the log.
    Team(1).Owner().GetComponent<helpers::TeamTurnActionHelper>()->CompleteTurn();
    EXPECT_EQ(log, "B0");
}

TEST_F(GameSession, AnEndThatComesAfterItsTurnHasMovedOnLeavesTheNextTeamsTurnAlone) {
    Load(1);
    Record();
    manager->CreateGame(GameTypeId::Match);
    TickUntil([&] { return Turns().GetActiveTeamId() == 0; });
    auto* team0 = Team(0).Owner().GetComponent<helpers::TeamTurnActionHelper>();
    // Completing and ending by hand passes the turn on at once, without any unit moving.
    team0->CompleteTurn();
    team0->EndTurn();
    // Team 1 is moving when a completion of team 0's (a landing, a flight back) comes
    // in late: team 1 keeps its turn until its own unit arrives.
    auto* walker = Team(1).Owner().FindChild("Unit")->GetComponent<session_scene::WalkingUnit>();
    Team(1).GetMoveTurnActionHelper()->StartAutoNavigate(walker, {3, 0, 0});
    Tick(5);
    // Had this late call ended the current turn, the log would show "E1" or a second "E0" at this
    // point.
    team0->EndTurn();
    EXPECT_EQ(Turns().GetActiveTeamId(), 1);
    EXPECT_EQ(log, "B0 C0 E0 B1 C1");
    TickUntil([&] { return Turns().GetActiveTeamId() == 0; });
    EXPECT_EQ(log, "B0 C0 E0 B1 C1 E1 B0");
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing::PrintToString(stage.Log().Errors());
}

TEST_F(GameSession, WithoutABuilderForTheGameTypeCreatingFailsByName) {
    // The builder kind stays at its default of 1.
    Load(0);  // a campaign, but the arena only has a match builder
    manager->CreateGame(GameTypeId::Campaign);
    Tick(3);
    EXPECT_EQ(Turns().GetActiveTeamId(), -1);
    // An assertion, not an expectation, because the next check indexes the first error.
    ASSERT_EQ(stage.Log().ErrorCount(), 1u);
    EXPECT_NE(stage.Log().Errors()[0].find("The Game Builder of type Campaign is missing."),
              std::string::npos);
}

TEST_F(GameSession, TheScenarioEditorGivesTeamZeroItsTurnAndIgnoresTurnActions) {
    // The two numbers are independent: the first goes into the configuration's gameType, the
    // second is the builder's kind.
    Load(5, 4);
    Record();
    manager->CreateGame(GameTypeId::ScenarioEditor);
    TickUntil([&] { return Turns().GetActiveTeamId() == 0; });
    // The first turn, then team 0 made active again with its own begin.
    EXPECT_EQ(log, "B0 B0");
    auto* action = Team(0).Owner().GetComponent<helpers::TeamTurnActionHelper>();
    action->CompleteTurn();
    action->EndTurn();
    EXPECT_EQ(log, "B0 B0");
    EXPECT_EQ(Turns().GetActiveTeamId(), 0);
}

TEST_F(GameSession, ASecondGameAfterTheMainMenuStartsWithAFreshTurnOrder) {
    Load(1);
    manager->CreateGame(GameTypeId::Match);
    TickUntil([&] { return Turns().GetActiveTeamId() == 0; });
    // Two turns, one for each team, make one completed round. The active team is read anew on each
    // pass because EndTurn has already handed the turn over.
    for (int turn = 0; turn < 2; ++turn) {
        const int active = Turns().GetActiveTeamId();
        auto* action = Team(active).Owner().GetComponent<helpers::TeamTurnActionHelper>();
        action->CompleteTurn();
        action->EndTurn();
    }
    ASSERT_EQ(Turns().GetRoundsCompleted(), 1);

    manager->QuitGame();
    TickUntil([&] { return stage.GetScenes().IsLoaded("main_menu_vr"); });
    Tick();
    EXPECT_EQ(helpers::GameManagerHelper::Instance(stage), nullptr);

    // Loads by name, so this scene comes from the text that AddContent stored under
    // "scenes/session.json".
    stage.GetScenes().LoadNow("session");
    manager = helpers::GameManagerHelper::Instance(stage);
    ASSERT_NE(manager, nullptr);
    manager->CreateGame(GameTypeId::Match);
    TickUntil([&] { return Turns().GetActiveTeamId() == 0; });
    // The first game had reached 1, so a count carried over would show here.
    EXPECT_EQ(Turns().GetRoundsCompleted(), 0);
    EXPECT_FALSE(Turns().GetWinningTeam());
}

TEST_F(GameSession, AnArenaFitsIntoTheGameRoomOnce) {
    Load(1);
    // The mask material and the room scene must be in the content before Enable, which brings the
    // room in over the following frames.
    stage.GetContent().AddText("assets/materials/session_mask.json",
                               R"({"type": "Material", "fields": {"arenaMask": true}})");
    stage.GetContent().AddText(
        "scenes/gaming_room_mobile.json",
        R"({"objects": [{"name": "Room", "components": [{"type": "GameRoomAnchor"}, {"type": "GameRoomHelper"}]},
                                   {"name": "Mask", "components": [{"type": "TerrainMaskHelper",
                                       "fields": {"maskMaterial": "materials/session_mask"}}]}]})");
    auto* arena = stage.FindObjectOfType<helpers::ArenaHelper>(true);
    arena->Enable(nullptr);
    TickUntil([&] { return helpers::GameRoomAnchor::Instance(stage) != nullptr; });
    Tick(2);
    auto* anchor = helpers::GameRoomAnchor::Instance(stage);
    // 10 and 2 are the x values of gameRoomCenter [10, 0, 5] and gameRoomScale [2, 1, 2] in
    // SceneText.
    EXPECT_FLOAT_EQ(anchor->Owner().GetTransform().Position().x, 10);
    EXPECT_FLOAT_EQ(anchor->Owner().GetTransform().LocalScale().x, 2);
    // Enabling the same arena again must leave a single anchor, not add a second room.
    arena->Enable(nullptr);
    Tick(3);
    EXPECT_EQ(stage.FindObjectsOfType<helpers::GameRoomAnchor>(true).size(), 1u);
}

}  // namespace

namespace {

TEST_F(GameSession, ARealRiflemanIsDeployedAndThenWalksOnTheNavigationMesh) {
    // Repeats the steps of Load by hand because Load has no parameter for the spawner, which is
    // the real UnitSpawnHelper here.
    session_scene::AddContent(stage);
    stage.GetScenes().LoadFromText("session",
                                   session_scene::SceneText(1, 1, "[1, 2, 0, 0]", "UnitSpawnHelper"),
                                   stage::LoadMode::Single, "session.json");
    core::testing_support::BuildArena(stage);
    manager = helpers::GameManagerHelper::Instance(stage);
    manager->CreateGame(GameTypeId::Match);
    TickUntil([&] { return Turns().GetActiveTeamId() == 0; });

    // Unlike TestSpawner, the real spawner is given a template to deploy from.
    helpers::UnitHelper& source = core::testing_support::MakeTemplate(stage, "Rifleman");
    base::Ref<core::IUnitHelper> made;
    Team(0).GetSpawnTurnActionHelper()->SpawnUnit(&Team(0), &source, {5, 0, 5}, "Rifleman",
                                                  [&made](base::Ref<core::IUnitHelper> u) { made = u; });
    TickUntil([&] { return Turns().GetActiveTeamId() == 1; });
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetTeamId(), 0);

    // Team 1 only passes in this test; the pointer is used again below to give team 0 another
    // turn.
    auto* pass = Team(1).Owner().GetComponent<helpers::TeamTurnActionHelper>();
    pass->CompleteTurn();
    pass->EndTurn();
    ASSERT_EQ(Turns().GetActiveTeamId(), 0);

    Team(0).GetMoveTurnActionHelper()->StartAutoNavigate(made, {-5, 0, 5});
    TickUntil([&] { return Turns().GetActiveTeamId() == 1; });
    const core::Vector3 at = made->GetPosition();
    // Walking on the mesh is checked with a tolerance of 0.3, since it need not stop exactly on
    // the target as TestWalk does.
    EXPECT_NEAR(at[0], -5, 0.3);
    EXPECT_NEAR(at[2], 5, 0.3);

    // A unit lost on its way still ends its team's turn.
    pass->CompleteTurn();
    pass->EndTurn();
    // The new target lies 10 units away in both x and z, about 14 in a straight line, so the unit
    // is lost well before it could arrive.
    Team(0).GetMoveTurnActionHelper()->StartAutoNavigate(made, {5, 0, -5});
    Tick(5);
    made->DestroyUnit();
    TickUntil([&] { return Turns().GetActiveTeamId() == 1; });
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing::PrintToString(stage.Log().Errors());
}

}  // namespace
