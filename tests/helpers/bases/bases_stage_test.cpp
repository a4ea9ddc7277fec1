/*
 * Plays matches on a single stage and checks what a build places, who takes a base at the end of a
 * turn, and how resources are earned and spent. The fixture's steps go in order: Load makes the
 * scene, finds the builder and creates the Battle; Build creates the teams and ticks until the
 * builder reports completion; StartGame opens the first turn. Tests then play turns and read the
 * stage. The tutorial build and the team that arrives early use stages of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "bases_scene.h"
#include "core/resources/i_resource_helper.h"
#include "core/turn_actions/i_spawn_turn_action_helper.h"
#include "helpers/bases/team_base_helper.h"
#include "helpers/deployment/deployment_manager_helper.h"
#include "helpers/game_builders/game_builder_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/placement/placement_helper.h"
#include "helpers/unit/unit_helper.h"
#include "stage/world/scenes.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;

/// Deployments the team's spawn action was asked for.
class TestSpawnAction : public stage::Component, public core::ISpawnTurnActionHelper {
public:
    static void Describe(stage::Schema<TestSpawnAction>&) {}
    void SpawnUnit(base::Ref<core::ITeamHelper>, base::Ref<core::IUnitHelper>, const core::Vector3&,
                   const std::string& unitName, std::function<void(base::Ref<core::IUnitHelper>)>) override {
        // Only records the request: no unit is made and the callback is never called. Each name is
        // followed by a space, so two requests would read "Rifleman Rifleman ".
        spawned += unitName + " ";
    }
    std::string spawned;
};
// Runs during static initialisation, so the component type is registered before any test begins.
const bool registered = stage::RegisterComponent<TestSpawnAction>("TestSpawnAction");

// The first value is SceneText's gameType and the other two its gameMode.
constexpr int kMatch = 1, kCaptureTheBase = 0, kLastManStanding = 1;

class BasesStageTest : public testing::Test {
protected:
    void Load(int gameMode, int startUnits) {
        // The content has to be there before the scene loads, because the scene refers to its
        // templates by name.
        bases_scene::AddContent(stage);
        stage.GetScenes().LoadFromText("arena", bases_scene::SceneText(kMatch, gameMode, startUnits),
                                       stage::LoadMode::Single, "arena.json");
        builder = stage.FindObjectOfType<helpers::MatchBuilderHelper>(true);
        ASSERT_NE(builder, nullptr);
        battle.emplace(stage);
    }
    /// Builds and counts the frames until the build is complete.
    int Build() {
        int completed = 0;
        // Connected before Build is called, so a completion raised within that call would count
        // too and the loop would not run.
        builder->OnBuildComplete().Add([&completed] { ++completed; });
        battle->turns->Enable();
        battle->turns->CreateTeams(builder->GetTeams(), battle->config->GetPlayerTypes());
        battle->turns->SetPlayerTeamId(0);
        builder->Build(*battle->config);
        int frames = 0;
        // Stops after 200 frames so that a build that never completes fails the check below and
        // does not hang.
        while (completed == 0 && frames < 200) {
            stage.Tick(1.0f / 60);
            ++frames;
        }
        EXPECT_EQ(completed, 1);
        return frames;
    }
    // Call after Build, which creates the teams and their bases.
    void StartGame() {
        battle->game->Enable();
        battle->game->Initialise();
        battle->game->StartGame();
        battle->turns->InitTurn();
    }
    // Finds units by their place in the object tree, so it counts those below the team's object
    // and not the templates kept elsewhere in the scene.
    std::vector<helpers::UnitHelper*> UnitsOf(int team) {
        return battle->Team(team).Owner().GetComponentsInChildren<helpers::UnitHelper>();
    }
    // Returns the first match. A captured base takes its new team's name, so after a capture two
    // bases can share one; follow a base by its number or pointer from then on.
    helpers::TeamBaseHelper* BaseNamed(const std::string& name) {
        for (auto* base : stage.FindObjectsOfType<helpers::TeamBaseHelper>())
            if (base->Owner().Name() == name)
                return base;
        return nullptr;
    }
    // Does not check for null: the team needs the component for that resource, which bases_scene
    // gives to every team.
    int Value(int team, const char* resource) { return battle->Team(team).GetResource(resource)->GetValue(); }

    stage::Stage stage{bases_scene::Options()};
    helpers::MatchBuilderHelper* builder = nullptr;
    std::optional<battle_scene::Battle> battle;
};

TEST_F(BasesStageTest, AMatchBuildPlacesUnitCirclesAndNumbersTheBases) {
    Load(kCaptureTheBase, 3);
    const int frames = Build();
    // Three units a played team, one a frame, and a frame for each empty placement.
    EXPECT_GE(frames, 3 + 3 + 1 + 1);
    for (int team : {0, 1}) {
        const auto units = UnitsOf(team);
        ASSERT_EQ(units.size(), 3u) << "team " << team;
        const stage::Vec3 centre =
            battle->Team(team).Owner().FindChild("Placement")->GetTransform().Position();
        // The circle starts straight along +z from the placement, whose baseRadius is 2: for team
        // 0, placed at x -8, z 0, the first unit stands at x -8, z 2.
        const stage::Vec3 first = units[0]->GetTransform().Position();
        EXPECT_NEAR(first.x, centre.x, 1e-3f);
        EXPECT_NEAR(first.z, centre.z + 2, 1e-3f);
        for (auto* unit : units) {
            const stage::Vec3 p = unit->GetTransform().Position();
            // Measures on the ground plane only, leaving out any difference in height.
            EXPECT_NEAR(std::hypot(p.x - centre.x, p.z - centre.z), 2.0f, 1e-3f);
        }
    }
    EXPECT_TRUE(UnitsOf(2).empty());
    auto* base0 = BaseNamed("Team 0 Base");
    auto* base1 = BaseNamed("Team 1 Base");
    ASSERT_TRUE(base0 && base1);
    EXPECT_EQ(base0->Owner().Parent(), &battle->Team(0).Owner());
    EXPECT_EQ(base0->GetTeamBaseId(), 0);
    EXPECT_EQ(base1->GetTeamBaseId(), 1);
    EXPECT_FLOAT_EQ(base0->GetCaptureRadius(), 3.0f);
    // Two placements end up with a neutral base: the one of the unplayed team 2 and the arena's
    // own neutral one.
    int neutral = 0;
    for (auto* base : stage.FindObjectsOfType<helpers::TeamBaseHelper>())
        if (base->GetOwner() == -1) {
            ++neutral;
            EXPECT_EQ(base->Owner().Parent(), nullptr);
            // The played teams hold 0 and 1; which neutral base gets 2 and which 3 is left open
            // here.
            EXPECT_TRUE(base->GetTeamBaseId() == 2 || base->GetTeamBaseId() == 3);
        }
    EXPECT_EQ(neutral, 2);
    EXPECT_EQ(battle->turns->GetBasesAll().size(), 4u);
    auto* placement =
        battle->Team(1).Owner().FindChild("Placement")->GetComponent<helpers::PlacementHelper>();
    // The placement's base name is separate from the object's name, "Team 1 Base", and carries
    // both the team and an index.
    EXPECT_EQ(placement->GetBaseName(), "team_1_base_0");
    EXPECT_TRUE(stage.Log().Errors().empty());
}

TEST(TutorialBuildTest, TheTutorialIsActivatedBeforeTheBuildIsComplete) {
    stage::Stage stage{bases_scene::Options()};
    bases_scene::AddContent(stage);
    // The tutorial object starts inactive, so finding it active at the end shows that the builder
    // switched it on. The last argument replaces the match builder with the tutorial builder.
    stage.GetScenes().LoadFromText(
        "arena",
        bases_scene::SceneText(kMatch, 0, 0, R"({"name": "Tutorial", "active": false},)",
                               R"({"type": "TutorialBuilderHelper", "fields": {"tutorial": "Tutorial"}})"),
        stage::LoadMode::Single, "arena.json");
    auto* tutorial = stage.FindObjectOfType<helpers::TutorialBuilderHelper>();
    ASSERT_NE(tutorial, nullptr);
    battle_scene::Battle battle(stage);
    battle.turns->Enable();
    battle.turns->CreateTeams(tutorial->GetTeams(), battle.config->GetPlayerTypes());
    // Both listeners write to one string, which makes their order part of the comparison.
    std::string order;
    tutorial->OnTutorialActivated().Add([&order](base::Ref<core::ITutorialHelper>) { order += "tutorial "; });
    tutorial->OnBuildComplete().Add([&order] { order += "built "; });
    tutorial->Build(*battle.config);
    for (int i = 0; i < 20; ++i)
        stage.Tick(1.0f / 60);
    EXPECT_EQ(order, "tutorial built ");
    ASSERT_NE(stage.Find("Tutorial"), nullptr);
    EXPECT_TRUE(stage.Find("Tutorial")->ActiveSelf());
}

TEST_F(BasesStageTest, LastManStandingCreatesNoBase) {
    Load(kLastManStanding, 1);
    Build();
    EXPECT_TRUE(stage.FindObjectsOfType<helpers::TeamBaseHelper>().empty());
    // The unit shows that the build did run, so the missing base is due to the game mode.
    EXPECT_EQ(UnitsOf(0).size(), 1u);
}

TEST_F(BasesStageTest, ABaseIsTakenAtTurnEndByTheUnitsInItsCircle) {
    Load(kCaptureTheBase, 1);
    Build();
    StartGame();
    // Picked by number, which stays the same while owner, parent and name change with each
    // capture.
    helpers::TeamBaseHelper* neutral = nullptr;
    for (auto* base : stage.FindObjectsOfType<helpers::TeamBaseHelper>())
        if (base->GetTeamBaseId() == 3)
            neutral = base;
    ASSERT_NE(neutral, nullptr);
    std::string captures;
    neutral->OnBaseCaptured().Add(
        [&captures](int from, int to) { captures += std::to_string(from) + ">" + std::to_string(to) + " "; });
    // Moves the team's only unit, index 0 being enough because Load asked for one start unit, and
    // then runs two frames before the turn goes on.
    auto moveTo = [this](int team, stage::Vec3 p) {
        UnitsOf(team)[0]->GetTransform().SetPosition(p);
        stage.Tick(1.0f / 60);
        stage.Tick(1.0f / 60);
    };
    // The neutral placement is at z -8 and the capture radius is 3, so a unit at z -7 is 1 from
    // the centre and well inside.
    battle->PlayTurn([&] { moveTo(0, {0, 0, -7}); });
    EXPECT_EQ(captures, "-1>0 ");
    EXPECT_EQ(neutral->Owner().Parent(), &battle->Team(0).Owner());
    EXPECT_EQ(neutral->Owner().Name(), "Team 0 Base");
    // Team 1 walks in too: one defender holds the base.
    battle->PlayTurn([&] { moveTo(1, {0.5f, 0, -8.5f}); });
    EXPECT_EQ(captures, "-1>0 ");
    // The defender leaves: the enemy in the circle takes it.
    battle->PlayTurn([&] { moveTo(0, {-8, 0, 4}); });
    // Team 0's unit is now about 14.4 from the centre, while team 1's is still about 0.7 away and
    // alone in the circle.
    EXPECT_EQ(captures, "-1>0 0>1 ");
    EXPECT_EQ(neutral->Owner().Parent(), &battle->Team(1).Owner());
    // An empty circle changes nothing.
    battle->PlayTurn([&] { moveTo(1, {8, 0, 4}); });
    // Ownership lasts without anyone present: the base stays with the team that took it last.
    EXPECT_EQ(neutral->GetOwner(), 1);
}

TEST_F(BasesStageTest, ResourcesAreEarnedAtRoundEndCappedAndSpentOnADeployment) {
    Load(kCaptureTheBase, 1);
    Build();
    StartGame();
    EXPECT_EQ(Value(0, "oil"), 0);
    // Two teams are played, so two turns make a round; resources are paid when the second one
    // ends.
    battle->PlayTurn();
    battle->PlayTurn();  // team 1 ends the round
    // One unit and one base: 2 + (2 + 1) of each.
    ASSERT_EQ(battle->Team(0).GetTeamUnits().size(), 1u);
    EXPECT_EQ(Value(0, "oil"), 5);
    EXPECT_EQ(Value(1, "provisions"), 5);
    battle->Team(0).AddResourceDelta("oil", 500);
    // 5 + 500 would be 505; the value stops at the cap of 200.
    EXPECT_EQ(Value(0, "oil"), 200);

    stage.Instantiate("bases/Deployment Manager");
    auto* deployment = stage.FindObjectOfType<helpers::DeploymentManagerHelper>();
    ASSERT_NE(deployment, nullptr);
    // Must be added before DeployUnit, which passes its request to the team's spawn action.
    auto& spawn = battle->Team(0).Owner().AddComponent<TestSpawnAction>();
    int deployed = 0;
    deployment->OnUnitDeployed().Add([&deployed] { ++deployed; });
    // Any unit serves, since the scene's units and its unit template are all riflemen with the
    // same cost.
    helpers::UnitHelper* rifleman = stage.FindObjectOfType<helpers::UnitHelper>(true);
    deployment->RemoveResources(&battle->Team(0), rifleman);
    EXPECT_TRUE(deployment->DeployUnit(&battle->Team(0), rifleman, {0, 0, 0}, "Rifleman", {}));
    // 200 - 6 = 194 after both calls: the price is taken once, not a second time by DeployUnit.
    EXPECT_EQ(Value(0, "oil"), 194);
    EXPECT_EQ(Value(0, "provisions"), -5);  // a rifleman costs 6 oil and 10 provisions; no floor
    EXPECT_EQ(spawn.spawned, "Rifleman ");
    // The recording spawn action never calls back, so this event does not wait for the unit to
    // appear.
    EXPECT_EQ(deployed, 1);
    EXPECT_FALSE(deployment->GetUnitResourceCosts("Tank").has_value());
    ASSERT_TRUE(deployment->GetUnitResourceCosts(core::UnitType::Flamer).has_value());
}

}  // namespace

namespace {

/// Online a team arrives before the room's turn order: its resources take the turn
/// order when the game manager says the game is created, and earn from then on.
TEST(ResourcesOfAnEarlyTeam, FollowTheGameCreatedAfterThem) {
    stage::Stage stage;
    stage.Log().ClearSinks();
    battle_scene::AddContent(stage);
    stage.GetScenes().LoadFromText("session", R"({"objects": [
      {"name": "Register", "components": [{"type": "ReferenceRegisterHelper"}]},
      {"name": "Config", "components": [{"type": "GameConfigHelper", "fields": {
        "gameType": 1, "defaultGameMode": 0, "defaultPlayerTypes": [1, 1, 0, 0], "playerTeamId": 0}}]},
      {"name": "Game Managers", "components": [{"type": "GameManagerHelper"}]}]})",
                                   stage::LoadMode::Single, "session.json");
    std::string team = battle_scene::TeamObject(0);
    // Replacing zero characters inserts the oil component in front of the turn action. If that
    // text were absent from the team object, find would return npos and replace would throw
    // std::out_of_range.
    team.replace(team.find(R"({"type": "TestTurnAction"})"), 0, R"({"type": "OilResourceHelper"}, )");
    stage.GetContent().AddText("templates/Early Team.json", R"({"object": )" + team + "}");
    // The order of these three is the point of the test: with the turn order created first, the
    // team could find it at once and the later pick-up would go untested.
    stage.Instantiate("Early Team");
    stage.Instantiate("Team 1");
    stage.Instantiate("Turn Order");
    // Raised by hand because no builder runs here, and before the first turn, so that the
    // resources are connected when the round ends.
    helpers::GameManagerHelper::Instance(stage)->OnGameCreated.Raise();
    battle_scene::Battle battle(stage);
    battle.Start();
    battle.PlayTurn();
    battle.PlayTurn();  // team 1 ends the round: 2 + (2 + 1) for one unit and one base
    EXPECT_EQ(battle.Team(0).GetResource("oil")->GetValue(), 5);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing::PrintToString(stage.Log().Errors());
}

}  // namespace
