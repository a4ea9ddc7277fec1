/*
 * Follows a scenario from its file address and JSON text to bases and units standing in an arena.
 * The ScenarioFiles tests call the static readers alone, which note a problem for an entry they
 * refuse and throw when the text as a whole is unusable. The ScenarioBuild tests load a small
 * arena, hand the parsed context to the game config, and then either create a game or ask the
 * builder for a layout directly. The context has to be set before that step, and the build may
 * take several frames, so the tests tick the stage until the result is there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "../bases/bases_scene.h"
#include "helpers/bases/team_base_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/scenarios/scenario_builder_helper.h"
#include "helpers/scenarios/scenario_utils.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "stage/world/scenes.h"
#include "stage/world/transform.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using helpers::ScenarioUtils;

// The flag picks "dev" over "live", and the folder name joins map type, map and arena in that
// order: type 0, map 0, arena 2 gives Free_0_2. One root ends in a slash and the other does not,
// yet both addresses have a single slash after the root.
TEST(ScenarioFiles, AddressesFollowMapTypeMapAndArena) {
    EXPECT_EQ(ScenarioUtils::GetScenarioAssetCatalogURL("https://content.example/root", false, 0, 0, 2),
              "https://content.example/root/maps/scenarios/live/Free_0_2/catalog.json");
    EXPECT_EQ(ScenarioUtils::GetScenarioAssetURL("file:///games/host/", true, 1, 3, 0),
              "file:///games/host/maps/scenarios/dev/Premium_3_0");
}

// A bad entry costs only itself and adds one problem: the numeric name, the two-part position, the
// fractional team, the bare string and the base owned by "red" make the five. Absent fields are no
// problem, so Flamer gets team 0, the origin and the identity rotation.
TEST(ScenarioFiles, AScenarioReadsWithDefaultsAndSkipsEntriesOfTheWrongShape) {
    std::vector<std::string> problems;
    const core::ScenarioContext context = ScenarioUtils::ReadFromJson(R"({
        "units": [{"unitName": "Gunner", "teamId": 2, "position": [1, 2, 3], "rotation": [0, 1, 0, 0]},
                  {"unitName": "Flamer"},
                  {"unitName": 5},
                  {"unitName": "Rifleman", "position": [1, 2]},
                  {"unitName": "Rifleman", "teamId": 1.5},
                  "Rocketman"],
        "bases": [{"teamBaseId": 2, "ownerTeamId": -1}, {"teamBaseId": 4}, {"ownerTeamId": "red"}]})",
                                                                      &problems);
    ASSERT_EQ(context.units.size(), 2u);
    EXPECT_EQ(context.units[0], (core::UnitContext{"Gunner", 2, {1, 2, 3}, {0, 1, 0, 0}}));
    EXPECT_EQ(context.units[1], (core::UnitContext{"Flamer", 0, {0, 0, 0}, {0, 0, 0, 1}}));
    ASSERT_EQ(context.bases.size(), 2u);
    EXPECT_EQ(context.bases[0], (core::TeamBaseContext{2, -1}));
    EXPECT_EQ(context.bases[1], (core::TeamBaseContext{4, 0}));  // an absent owner reads as 0
    EXPECT_EQ(problems.size(), 5u) << testing::PrintToString(problems);

    EXPECT_EQ(ScenarioUtils::ReadFromJson("{}"), core::ScenarioContext{});
    // "[]" and "7" are valid JSON, but the root has to be an object, so they throw just as cut-off
    // text does. An empty object is accepted and gives an empty context.
    for (const char* broken : {"", "{\"units\": [", "[]", "7"})
        EXPECT_THROW(ScenarioUtils::ReadFromJson(broken), helpers::ScenarioFormatError) << broken;
}

// A name is kept only if it stands for a file directly in the catalog's folder, so separators of
// either kind and parent steps are refused. Spaces are allowed, and the kept names stay in file
// order. Of the eight entries two pass and six are noted as problems.
TEST(ScenarioFiles, ACatalogTakesPlainFileNamesOnly) {
    std::vector<std::string> problems;
    const core::CatalogDefinition catalog = ScenarioUtils::ReadCatalogFromJson(
        R"({"scenarioFiles": ["ambush.json", "../../secrets", "a/b.json", "c:\\d.json", "", "..", 3,
                              "last stand.json"]})",
        &problems);
    EXPECT_EQ(catalog.scenarioFiles, (std::vector<std::string>{"ambush.json", "last stand.json"}));
    EXPECT_EQ(problems.size(), 6u);
    EXPECT_TRUE(ScenarioUtils::ReadCatalogFromJson(R"({"scenarioFiles": []})").scenarioFiles.empty());
    EXPECT_THROW(ScenarioUtils::ReadCatalogFromJson("scenarioFiles"), helpers::ScenarioFormatError);
}

// Builds the JSON of one team slot whose placement stands at (x, 0, z). The placement asks for two
// starting units, so a scenario game that shows none of them has really left them out. The
// template paths lead into the arena's Templates object and must match the names used there.
std::string Team(int id, float x, float z) {
    const std::string n = std::to_string(id);
    return R"({"name": "Team )" + n + R"(", "components": [
        {"type": "TeamHelper", "fields": {"teamId": )" +
           n + R"(, "humanTeamTypeTemplate": "Human Team Type", "aiTeamTypeTemplate": "AI Team Type"}},
        {"type": "UnitSpawnHelper"}, {"type": "TeamTurnActionHelper"}, {"type": "MoveTurnActionHelper"},
        {"type": "SpawnTurnActionHelper"}, {"type": "CombatTurnActionHelper"}],
      "children": [{"name": "Placement", "position": [)" +
           std::to_string(x) + ", 0, " + std::to_string(z) +
           R"(], "components": [{"type": "PlacementHelper", "fields": {"baseRadius": 2, "startUnitCount": 2,
            "unitTemplate": "Arena/Templates/Rifleman", "baseTemplate": "Arena/Templates/Base"}}]}]})";
}

/// Four team slots, three of them played, each with one placement, and a neutral
/// placement: bases 0 to 3 are the teams', 4 the neutral one. A gun of the arena's own
/// stands by, driven by its timed action.
std::string ArenaScene(int gameType) {
    // The fourth player type, 0, is what leaves slot 3 unplayed. Templates is inactive, which
    // keeps its Rifleman and Base out of the unit and base counts in the tests. The builder object
    // carries both a match builder and a scenario builder, so the game type decides which one the
    // manager hands out.
    return R"({"objects": [
      {"name": "Register", "components": [{"type": "ReferenceRegisterHelper"}]},
      {"name": "Config", "components": [{"type": "GameConfigHelper", "fields": {"gameType": )" +
           std::to_string(gameType) + R"(, "defaultGameMode": 1, "defaultPlayerTypes": [1, 2, 2, 0],
           "playerTeamId": 0, "startUnitCount": 3}}]},
      {"name": "Arena Center", "tag": "Arena Center", "position": [0, 0, 0]},
      {"name": "Game Managers", "components": [{"type": "GameManagerHelper", "fields": {
          "turnControllerHelper": "Game Managers/Turn Order", "gameControllerHelper": "Game Managers/Turn Order",
          "combatManagerHelper": "Game Managers/Combat Manager",
          "deploymentManagerHelper": "Game Managers/Deployment Manager"}}],
       "children": [{"template": "Turn Order"}, {"template": "bases/Deployment Manager"},
                    {"name": "Combat Manager", "components": [{"type": "CombatManagerHelper"}]}]},
      {"name": "Gun", "template": "units/Test Rifleman", "position": [20, 0, 20],
       "components": [{"type": "MachineGunAction", "fields": {"timeInterval": 500, "targetTime": 5}}]},
      {"name": "Arena", "components": [{"type": "ArenaHelper", "fields": {"arenaIndex": 0, "arenaName": "Forest",
          "gameRoomScale": [1, 1, 1], "gameRoomCenter": [0, 0, 0]}}],
       "children": [{"name": "Templates", "active": false, "children": [
                      {"name": "Rifleman", "template": "units/Test Rifleman"}, {"name": "Base", "template": "bases/Base"}]},
                    {"name": "Circle", "components": [{"type": "CircleCameraTargetHelper"}], "children": [{"name": "Preview", "components": [{"type": "CameraCircleHelper"}]}]},
                    {"name": "Builder", "components": [{"type": "MatchBuilderHelper"}, {"type": "ScenarioBuilderHelper"}],
                     "children": [)" +
           Team(0, -8, 0) + "," + Team(1, 8, 0) + "," + Team(2, 0, 8) + "," + Team(3, 0, -12) +
           R"(, {"name": "Neutral", "position": [-5, 0, -5], "components": [{"type": "NeutralPlacementHelper",
               "fields": {"unitTemplate": "Arena/Templates/Rifleman", "baseTemplate": "Arena/Templates/Base"}}]}]}]}]})";
}

// Holds one stage and pointers to the manager and builder living in it. The pointers are null
// until a test calls Load, which must therefore come first.
class ScenarioBuild : public testing::Test {
protected:
    // The content goes in before the scene is loaded, because the scene names templates from it.
    // The cast also checks the choice of builder: with game types 4 and 5 the manager must return
    // the scenario builder and not the match builder beside it. The ASSERT_ macros return from the
    // function they stand in, so it has to be void.
    void Load(int gameType) {
        bases_scene::AddContent(stage);
        stage.GetContent().AddText("scenes/arena_scenario.json", ArenaScene(gameType));
        stage.GetScenes().LoadNow("arena_scenario");
        manager = helpers::GameManagerHelper::Instance(stage);
        ASSERT_NE(manager, nullptr);
        builder = dynamic_cast<helpers::ScenarioBuilderHelper*>(manager->GetGameBuilder().Get());
        ASSERT_NE(builder, nullptr);
    }
    // The condition is tested before each frame, so one that already holds costs no tick. The
    // default limit of 900 frames is 15 seconds of stage time. The condition is called once more
    // at the end and should have no side effects.
    void TickUntil(const std::function<bool()>& done, int limit = 900) {
        for (int i = 0; i < limit && !done(); ++i)
            stage.Tick(1.0f / 60);
        ASSERT_TRUE(done());
    }
    int OwnerOf(int baseId) {
        for (auto* base : stage.FindObjectsOfType<helpers::TeamBaseHelper>())
            if (base->GetTeamBaseId() == baseId)
                return base->GetOwner();
        // A missing base must not pass for a neutral one, whose owner is -1.
        return -100;
    }
    std::vector<helpers::UnitHelper*> Units() {
        std::vector<helpers::UnitHelper*> units;
        // The arena's gun is made from the same rifleman template and so has a UnitHelper too, but
        // it belongs to no layout.
        for (auto* unit : stage.FindObjectsOfType<helpers::UnitHelper>())
            if (unit->Owner().Name() != "Gun")
                units.push_back(unit);
        return units;
    }

    stage::Stage stage{bases_scene::Options()};
    helpers::GameManagerHelper* manager = nullptr;
    helpers::ScenarioBuilderHelper* builder = nullptr;
};

TEST_F(ScenarioBuild, AScenarioGameGetsItsOwnersAndUnitsAndSkipsWhatItCannotPlace) {
    Load(4);
    // The sine and cosine of 45 degrees are both about 0.7071, so (0, s, 0, s) is a quarter turn
    // about the y axis.
    const float s = std::sqrt(0.5f);
    helpers::GameConfigHelper::Instance(stage)->SetScenarioContext(
        ScenarioUtils::ReadFromJson(R"({
        "units": [{"unitName": "Rifleman", "teamId": 1, "position": [7, 0, 3], "rotation": [0, )" +
                                    std::to_string(s) + ", 0, " + std::to_string(s) + R"(]},
                  {"unitName": "Rifleman", "teamId": 0, "position": [-7, 0, 1]},
                  {"unitName": "Tank", "teamId": 0},
                  {"unitName": "Rifleman", "teamId": 7},
                  {"unitName": "Rifleman", "teamId": 3}],
        "bases": [{"teamBaseId": 1, "ownerTeamId": -1}, {"teamBaseId": 4, "ownerTeamId": 2},
                  {"teamBaseId": 99, "ownerTeamId": 0}, {"teamBaseId": 0, "ownerTeamId": 6}]})"));
    manager->CreateGame(core::GameTypeId::Scenario);
    auto* turns = manager->GetTurnControllerHelper();
    TickUntil([&] {
        return turns->GetActiveTeamId() == 0 && manager->GetGameControllerHelper()->GetGameIsRunning();
    });

    // Bases at every placement (slot 3 is empty, so its base is neutral), the
    // scenario's owners over them, and no starting units: only the scenario's.
    EXPECT_EQ(turns->GetBasesAll().size(), 5u);
    // Base 0 keeps its own team because owner 6 names no team and that entry is skipped. Base 2
    // has no entry and keeps its team as well, while bases 1 and 4 take the scenario's owners.
    EXPECT_EQ(OwnerOf(0), 0);
    EXPECT_EQ(OwnerOf(1), -1);
    EXPECT_EQ(OwnerOf(2), 2);
    EXPECT_EQ(OwnerOf(3), -1);
    EXPECT_EQ(OwnerOf(4), 2);
    const std::vector<helpers::UnitHelper*> units = Units();
    // Five units are listed and two stand: there is no Tank template, no team 7, and slot 3 is not
    // played. Skipping them logs no error, as the error count below shows.
    ASSERT_EQ(units.size(), 2u);
    // The order in which the search returns the units is not relied on.
    helpers::UnitHelper* turned = units[0]->GetTeamId() == 1 ? units[0] : units[1];
    EXPECT_EQ(turned->GetTeamId(), 1);
    EXPECT_NEAR(turned->GetPosition()[0], 7, 0.5);
    // The rotation stands over the facing that unit creation gives.
    const std::array<float, 4> r = turned->GetRotation();
    // A quaternion and its negative are the same rotation, so only the sizes of the parts are
    // compared.
    EXPECT_NEAR(std::abs(r[1]), s, 1e-3);
    EXPECT_NEAR(std::abs(r[3]), s, 1e-3);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing::PrintToString(stage.Log().Errors());

    // The preview's clearing takes bases and units, and leaves the arena's gun.
    builder->DestroyLayout();
    stage.Tick(1.0f / 60);
    EXPECT_TRUE(stage.FindObjectsOfType<helpers::TeamBaseHelper>().empty());
    EXPECT_TRUE(Units().empty());
    EXPECT_NE(stage.Find("Gun"), nullptr);
}

TEST_F(ScenarioBuild, TheEditorGetsEveryBaseAndNoUnitsAndAPreviewLaysOutAgain) {
    Load(5);
    helpers::GameConfigHelper& config = *helpers::GameConfigHelper::Instance(stage);
    config.SetScenarioContext(ScenarioUtils::ReadFromJson(R"({"units": [{"unitName": "Rifleman"}]})"));
    manager->CreateGame(core::GameTypeId::ScenarioEditor);
    auto* turns = manager->GetTurnControllerHelper();
    // The editor's game counts as running from the start: wait for the build.
    TickUntil([&] { return turns->GetBasesAll().size() == 5u; });
    // The context does name a Rifleman, so the empty list shows that the editor's build leaves the
    // scenario's units out.
    EXPECT_TRUE(Units().empty());

    int completed = 0;
    // No frame passes between clearing and laying out again, so the old bases may not block or
    // join the new ones: the count must end at five, not ten.
    builder->DestroyLayout();
    builder->InitialiseLayout(config, [&completed] { ++completed; });
    TickUntil([&] { return completed == 1; });
    EXPECT_EQ(stage.FindObjectsOfType<helpers::TeamBaseHelper>().size(), 5u);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing::PrintToString(stage.Log().Errors());
}

TEST_F(ScenarioBuild, APreviewBeforeAnyGameStandsTheScenarioOnTheArenasPlayedTeams) {
    // The set-up screen lays a scenario out before the game, and its teams, exist.
    Load(4);
    helpers::GameConfigHelper& config = *helpers::GameConfigHelper::Instance(stage);
    config.SetScenarioContext(ScenarioUtils::ReadFromJson(R"({
        "units": [{"unitName": "Rifleman", "teamId": 1, "position": [7, 0, 3]},
                  {"unitName": "Rifleman", "teamId": 3, "position": [0, 0, -9]}],
        "bases": [{"teamBaseId": 0, "ownerTeamId": 2}, {"teamBaseId": 4, "ownerTeamId": 3}]})"));
    int completed = 0;
    // CreateGame is not called here, so the builder has to work out the played teams without a
    // running game.
    builder->InitialiseLayout(config, [&completed] { ++completed; });
    TickUntil([&] { return completed == 1; });
    const std::vector<helpers::UnitHelper*> units = Units();
    ASSERT_EQ(units.size(), 1u) << "slot 3 is not played";
    EXPECT_NEAR(units[0]->GetPosition()[0], 7, 0.5);
    EXPECT_EQ(OwnerOf(0), 2);
    // Slot 3 is unplayed, so the entry giving it base 4 is dropped and the base stays neutral.
    // Base 0 does change hands, from its own team to team 2.
    EXPECT_EQ(OwnerOf(4), -1);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing::PrintToString(stage.Log().Errors());
}

}  // namespace
