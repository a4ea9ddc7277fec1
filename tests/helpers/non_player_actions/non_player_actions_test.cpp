/*
 * Runs the actions that no player commands, drop aircraft and road traffic, on a real stage and
 * checks the units they bring and the events they raise. The fixture loads the battle scene,
 * builds the arena on it and then wraps the stage in a Battle; a test starts the game itself if it
 * needs one running. Flights and roads are put together in code from plain point objects with
 * known distances and speeds, and the frame limits of the tests follow from those. Units come and
 * go inside the ticks, so tests advance until a condition holds and then look the units up again
 * by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/unit/i_unit_spawn_helper.h"
#include "helpers/battle/battle_scene.h"
#include "helpers/non_player_actions/action_manager_helper.h"
#include "helpers/non_player_actions/path_motion_action.h"
#include "helpers/non_player_actions/self_controlled_action.h"
#include "helpers/non_player_actions/unit_drop_fly_over_action.h"
#include "helpers/unit/unit_arena.h"
#include "helpers/unit/unit_helper.h"
#include "helpers/unit/unit_move_helper.h"
#include "helpers/unit/unit_spawn_helper.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
namespace arena = varnholt::kestrane::core::testing_support;
using core::Vector3;

constexpr int kMatch = 1;
constexpr int kLastManStanding = 1;
// All three points of the flight lie at this height, while flights are asked for at heights 0 and
// 6, so a drop reported at 12 shows that the height comes from the aircraft's path.
constexpr float kFlightHeight = 12;

/// The battle scene (turn order, game state, four teams whose bases all stand at
/// (1, 0, 2), owned by teams 0 to 3) on the small unit arena, with its unit templates
/// and one of a foot soldier that carries both ways of arriving, the drop first.
class NonPlayerActionsTest : public testing::Test {
protected:
    void SetUp() override {
        battle_scene::AddContent(stage);
        // The Parachute child starts inactive, so a test that finds it active knows that the
        // parachute effect has opened it.
        stage.GetContent().AddText("templates/units/Jumper.json",
                                   R"({"object": {"name": "Jumper", "components": [
            {"type": "UnitHelper", "fields": {"unitName": "Rifleman", "unitType": 0}},
            {"type": "TestUnitDestruct"},
            {"type": "NavMeshAgent", "enabled": false},
            {"type": "UnitMoveHelper"},
            {"type": "DefaultSpawnEffectHelper", "enabled": false},
            {"type": "ParachuteSpawnEffectHelper", "enabled": false}],
          "children": [{"name": "View", "components": [{"type": "TestUnitView"}]},
                       {"name": "Parachute", "active": false}]}})");
        stage.GetScenes().LoadFromText("battle", battle_scene::SceneText(kMatch, kLastManStanding),
                                       stage::LoadMode::Single, "battle.json");
        arena::BuildArena(stage);
        battle.emplace(stage);
    }
    void Tick(int frames = 1) {
        // The fixed step turns frame counts into time: 60 * 4 frames are 4 seconds, 10 frames
        // about 0.17.
        for (int i = 0; i < frames; ++i)
            stage.Tick(1.0f / 60);
    }
    // Asks before each frame, so a condition that already holds costs no frame. A limit of 120
    // gives up after 2 seconds.
    bool TickUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i)
            Tick();
        // Asked once more because the loop may have ended at the limit. On success the condition
        // is thus called again after it held, so it must have no side effects.
        return done();
    }
    stage::Object& Point(stage::Object& parent, const std::string& name, stage::Vec3 position) {
        stage::Object& point = stage.CreateObject(name);
        point.SetParent(&parent);
        point.GetTransform().SetPosition(position);
        return point;
    }
    /// The drop aircraft: appears at (-15, 12, 0) and leaves over (15, 12, 0), at 20 a second.
    helpers::UnitDropFlyOverAction& DropFlight() {
        // Both components share this object, so a test can take the aircraft away altogether by
        // destroying the owner of the returned action.
        stage::Object& object = stage.CreateObject("Drop Flight");
        auto& flight = object.AddComponent<helpers::FlyOverAction>();
        auto& drop = object.AddComponent<helpers::UnitDropFlyOverAction>();
        helpers::UnitHelper& plane = arena::MakeTemplate(stage, "Plane");
        // Set on the template before an aircraft is made from it. The straight way from spawn to
        // exit, 30 units, then takes 1.5 seconds or 90 frames.
        plane.GetComponent<helpers::AirUnitMoveHelper>()->moveSpeed = 20;
        drop.unitTemplate = &plane;
        drop.flyOverAction = &flight;
        drop.spawnPoint = &Point(object, "Spawn", {-15, kFlightHeight, 0});
        // Only a starting place over the centre: a flight asked for at (5, 0, 5) reports (5, 12,
        // 5), with x and z from the request and the height from the points.
        drop.targetPoint = &Point(object, "Target", {0, kFlightHeight, 0});
        drop.exitPoint = &Point(object, "Exit", {15, kFlightHeight, 0});
        return drop;
    }
    // Searches the stage anew at each call, since a kept pointer would dangle once its unit is
    // destroyed. The tests rely on templates not being found here: one flight gives exactly one
    // Plane.
    std::vector<helpers::UnitHelper*> Units(const std::string& name) {
        std::vector<helpers::UnitHelper*> found;
        for (auto* unit : stage.FindObjectsOfType<helpers::UnitHelper>())
            if (unit->GetName() == name)
                found.push_back(unit);
        return found;
    }

    stage::Stage stage;
    // Empty until SetUp has filled the stage that the battle is built from. Declared after the
    // stage, so it is destroyed before it.
    std::optional<battle_scene::Battle> battle;
};

// An action takes its side from a base in reach, with -1 for none. It keeps the base and not the
// owner's number, so a capture changes the side at the next question.
TEST_F(NonPlayerActionsTest, AnActionSidesWithTheNearestBaseWithinFiftyAndFollowsItsCapture) {
    battle->Start();
    auto actionAt = [&](stage::Vec3 position) -> helpers::SelfControlledAction& {
        stage::Object& object = stage.CreateObject("Action");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<helpers::FlyOverAction>();
    };
    // The bases stand at z = 2, so this is exactly 50 away and still counts; 52.01 below makes
    // 50.01 and does not.
    helpers::SelfControlledAction& atFifty = actionAt({1, 0, 52});
    EXPECT_EQ(atFifty.GetOwner(), 0);  // four bases at one spot: the first listed

    helpers::SelfControlledAction& beyond = actionAt({1, 0, 52.01f});
    EXPECT_EQ(beyond.GetOwner(), -1);
    EXPECT_EQ(beyond.GetOwner(), -1);
    beyond.GetTransform().SetPosition({1, 0, 40});  // searched again at every question
    EXPECT_EQ(beyond.GetOwner(), 0);

    // Changing the owner on the base stands for a capture. Both actions had settled on the base of
    // team 0, so both now answer 2.
    battle->Team(0).Owner().FindChild("Base")->GetComponent<battle_scene::TestBase>()->owner = 2;
    beyond.GetTransform().SetPosition({1, 0, 500});  // the base found is kept
    EXPECT_EQ(beyond.GetOwner(), 2);
    EXPECT_EQ(atFifty.GetOwner(), 2);
}

TEST_F(NonPlayerActionsTest, TheActionManagerListsTheUnitsWhileAGameRunsAndOneInstanceIsKept) {
    stage::Object& manager = stage.CreateObject("Action Manager");
    auto& actions = manager.AddComponent<helpers::ActionManagerHelper>();
    EXPECT_EQ(helpers::ActionManagerHelper::Instance(stage), &actions);
    stage.Instantiate("units/Boat");
    // A boat is already on the stage, so the empty list is due to the game not having started.
    EXPECT_TRUE(actions.GetSceneUnits().empty());

    battle->Start();
    // No tick lies between the start and this check: starting the game fills the list at once.
    EXPECT_EQ(actions.GetSceneUnits().size(), 1u);
    stage.Instantiate("units/Boat");
    // 240 frames reach 4 seconds after the start, short of the refresh; the 120 that follow reach
    // 6 seconds and pass it.
    Tick(60 * 4);
    EXPECT_EQ(actions.GetSceneUnits().size(), 1u);  // refreshed every 5 seconds
    Tick(60 * 2);
    EXPECT_EQ(actions.GetSceneUnits().size(), 2u);

    battle->game->QuitGame();
    stage.Instantiate("units/Boat");
    // 11 seconds would span two refreshes. Three boats are on the stage by now, so a count still
    // at 2 means that refreshing ended with the game.
    Tick(60 * 11);
    EXPECT_EQ(actions.GetSceneUnits().size(), 2u);  // the last refresh's units

    stage::Object& second = stage.CreateObject("Second Action Manager");
    second.AddComponent<helpers::ActionManagerHelper>();
    // The frame gives the removal time to take effect. The duplicate goes with its whole object,
    // and the first manager stays the instance.
    Tick();
    EXPECT_EQ(stage.Find("Second Action Manager"), nullptr);
    EXPECT_EQ(helpers::ActionManagerHelper::Instance(stage), &actions);
    EXPECT_EQ(arena::ErrorsText(stage), "");
}

TEST_F(NonPlayerActionsTest, TheDropAircraftFliesOverTheDropPointAtItsOwnHeightAndLeaves) {
    helpers::UnitDropFlyOverAction& drop = DropFlight();
    std::vector<Vector3> reached;
    drop.OnFlyOverActionComplete().Add([&](const Vector3& at) { reached.push_back(at); });

    drop.StartFlyOver({5, 0, 5});
    ASSERT_TRUE(drop.IsRunning());
    ASSERT_EQ(Units("Plane").size(), 1u);
    drop.StartFlyOver({-5, 0, -5});  // ignored while the first flies
    EXPECT_EQ(Units("Plane").size(), 1u);

    // About 21 units at 20 a second.
    ASSERT_TRUE(TickUntil([&] { return !reached.empty(); }, 120));
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_EQ(reached[0], (Vector3{5, kFlightHeight, 5}));
    // From (-15, 0) to (5, 5) on the ground plane is about 20.6 units, or 1.03 seconds at 20 a
    // second, so a report before 1 second would mean that the aircraft had not flown the whole
    // way.
    EXPECT_GT(stage.GetClock().Time(), 1.0);
    // The way out from (5, 5) to (15, 0) is about 11.2 units, some 34 frames, well within the
    // limit.
    ASSERT_TRUE(TickUntil([&] { return !drop.IsRunning(); }, 120));
    Tick();
    EXPECT_TRUE(Units("Plane").empty());
    EXPECT_EQ(reached.size(), 1u);
    EXPECT_EQ(arena::ErrorsText(stage), "");
}

// A flight needs a game type that allows it and an aircraft that lives to reach the drop point.
// Otherwise the completion event is not raised, so whoever waits for it gets nothing.
TEST_F(NonPlayerActionsTest, NoDropFlightInAMultiplayerGameAndALostAircraftBringsNothing) {
    helpers::UnitDropFlyOverAction& drop = DropFlight();
    int reached = 0;
    drop.OnFlyOverActionComplete().Add([&](const Vector3&) { ++reached; });

    // The game type counts at the moment a flight is asked for: the same action refuses now and
    // flies after the switch back.
    battle->config->SetGameType(core::GameTypeId::Multiplayer);
    drop.StartFlyOver({5, 0, 5});
    EXPECT_FALSE(drop.IsRunning());
    EXPECT_TRUE(Units("Plane").empty());

    battle->config->SetGameType(core::GameTypeId::Match);
    drop.StartFlyOver({5, 0, 5});
    // After 10 frames the aircraft has covered about 3.3 of its 20.6 units, so it is lost well
    // before the drop point.
    Tick(10);
    helpers::UnitHelper* plane = drop.GetLeadUnit().Get();
    ASSERT_NE(plane, nullptr);
    plane->DestroyUnit();
    Tick(2);
    EXPECT_FALSE(drop.IsRunning());
    // 3 seconds are longer than the whole flight of about 1.6, so a report that was merely late
    // would show up as well.
    Tick(180);
    EXPECT_EQ(reached, 0);

    // A leg flown by an aircraft already gone never reports.
    helpers::UnitHelper& again = helpers::UnitHelper::CreateUnit(*drop.unitTemplate, "Plane");
    again.Activate();
    // The order matters: the leg is given a living unit and the unit is lost before the start, so
    // StartAction finds a reference to a unit that is gone.
    drop.flyOverAction->Init(base::Ref<core::IUnitHelper>(&again), {0, kFlightHeight, 5});
    again.DestroyUnit();
    bool done = false;
    drop.flyOverAction->StartAction([&] { done = true; });
    Tick(120);
    EXPECT_FALSE(done);
}

// The height asked for decides how the soldier arrives: 6 is in the air and calls for the
// parachute, 0 is on the ground. With an aircraft on the stage Spawn returns an empty reference
// and the callback gets the unit later; without one the unit is returned directly.
TEST_F(NonPlayerActionsTest, AnAirReleasedDeploymentIsBroughtByTheAircraftAndLandsUnderItsCanopy) {
    battle->Start();
    helpers::UnitDropFlyOverAction& drop = DropFlight();
    helpers::UnitHelper& jumper = arena::MakeTemplate(stage, "Jumper");
    auto& spawner = stage.CreateObject("Spawner").AddComponent<helpers::UnitSpawnHelper>();
    base::Ref<core::ITeamHelper> team(&battle->Team(0));
    std::vector<Vector3> released;
    // Collects the drop points of bare flights and deliveries alike, in order, so its size is the
    // number of drops reached so far.
    drop.OnFlyOverActionComplete().Add([&](const Vector3& at) { released.push_back(at); });

    base::Ref<core::IUnitHelper> landed;
    EXPECT_FALSE(spawner.Spawn(team, &jumper, {5, 6, 5}, "Rifleman",
                               [&](base::Ref<core::IUnitHelper> unit) { landed = unit; }));
    EXPECT_TRUE(Units("Rifleman").empty());  // the unit comes with the aircraft
    ASSERT_TRUE(TickUntil([&] { return !released.empty(); }, 120));
    Tick(2);
    ASSERT_EQ(Units("Rifleman").size(), 1u);
    helpers::UnitHelper* unit = Units("Rifleman")[0];
    // Two frames of falling at 20 a second take off about 0.67. Still being above 11 shows that
    // the jump began at the aircraft's 12 and not at the 6 asked for.
    EXPECT_GT(unit->GetPosition()[1], kFlightHeight - 1);
    ASSERT_NE(unit->Owner().FindChild("Parachute"), nullptr);
    EXPECT_TRUE(unit->Owner().FindChild("Parachute")->ActiveSelf());
    // 12 down at 20 a second.
    ASSERT_TRUE(TickUntil([&] { return static_cast<bool>(landed); }, 60));
    EXPECT_EQ(landed.Get(), unit);
    EXPECT_NEAR(unit->GetPosition()[0], 5, 0.01);
    EXPECT_NEAR(unit->GetPosition()[1], 0, 0.1);
    EXPECT_NEAR(unit->GetPosition()[2], 5, 0.01);
    // Landing removes the canopy object itself, whereas the soldier who arrives on the ground
    // below keeps his, inactive.
    EXPECT_EQ(unit->Owner().FindChild("Parachute"), nullptr);
    EXPECT_EQ(unit->GetTeamId(), 0);

    // While the aircraft is still out the next delivery waits for it.
    drop.StartFlyOver({-5, 0, -5});
    EXPECT_FALSE(spawner.Spawn(team, &jumper, {-5, 6, 5}, "Rifleman", [](base::Ref<core::IUnitHelper>) {}));
    // One drop was recorded before; the flight now out and the delivery waiting behind it make
    // three. The limit has to cover the rest of one flight and most of another.
    ASSERT_TRUE(TickUntil([&] { return released.size() == 3; }, 400));
    EXPECT_EQ(released[1], (Vector3{-5, kFlightHeight, -5}));
    EXPECT_EQ(released[2], (Vector3{-5, kFlightHeight, 5}));
    Tick(60);
    EXPECT_EQ(Units("Rifleman").size(), 2u);

    // Without an aircraft the unit jumps from where it was asked for, at once.
    stage.Destroy(drop.Owner());
    // The aircraft has to be gone before the next Spawn looks for one.
    Tick();
    base::Ref<core::IUnitHelper> alone =
        spawner.Spawn(team, &jumper, {-5, 6, -5}, "Rifleman", [](base::Ref<core::IUnitHelper>) {});
    ASSERT_TRUE(alone);
    EXPECT_NEAR(alone->GetPosition()[1], 6, 0.1);
    EXPECT_TRUE(
        dynamic_cast<helpers::UnitHelper*>(alone.Get())->Owner().FindChild("Parachute")->ActiveSelf());

    // On the ground the unit drops in; its canopy stays packed.
    base::Ref<core::IUnitHelper> third =
        spawner.Spawn(team, &jumper, {5, 0, -5}, "Rifleman", [](base::Ref<core::IUnitHelper>) {});
    ASSERT_TRUE(third);
    Tick(90);
    stage::Object* canopy = dynamic_cast<helpers::UnitHelper*>(third.Get())->Owner().FindChild("Parachute");
    ASSERT_NE(canopy, nullptr);
    EXPECT_FALSE(canopy->ActiveSelf());
    EXPECT_EQ(arena::ErrorsText(stage), "");
}

// Adds road traffic to the fixture. Tests build the action, and change its paths, before they
// start the battle, so the countdown begins with the setup complete.
class PathMotionTest : public NonPlayerActionsTest {
protected:
    /// Two roads across the arena, at z = -10 and z = 10, 20 long, driven at 8 a second.
    helpers::PathMotionAction& Traffic(float interval) {
        stage::Object& object = stage.CreateObject("Traffic");
        auto& traffic = object.AddComponent<helpers::PathMotionAction>();
        traffic.timeInterval = interval;
        // With a target time of 0 and no target required, a run depends on the countdown alone: an
        // interval of 3 brings the first boat about 3 seconds after the start.
        traffic.targetTime = 0;
        traffic.requiresTarget = false;
        traffic.unitTemplate = &arena::MakeTemplate(stage, "Boat");
        for (float z : {-10.0f, 10.0f}) {
            helpers::PathPoints path;
            path.pathPoints = {&Point(object, "From", {-10, 0, z}), &Point(object, "To", {10, 0, z})};
            traffic.pathPointsCollection.push_back(path);
        }
        return traffic;
    }
};

TEST_F(PathMotionTest, EachRunDrivesOneOfThePathsAndEndsWithTheVehicleGoneAndTheTimeReset) {
    helpers::PathMotionAction& traffic = Traffic(3);
    int timerEnds = 0;
    traffic.OnTimerEnd.Add([&] { ++timerEnds; });
    battle->Start();
    // Exact floats can serve as keys because the boats drive along x and are read at the start of
    // the road, where z is the road's own -10 or 10.
    std::set<float> roads;
    // One run shows only one road; eight give both a chance to be chosen.
    for (int run = 0; run < 8; ++run) {
        ASSERT_TRUE(TickUntil([&] { return !Units("Boat").empty(); }, 60 * 4)) << "run " << run;
        ASSERT_EQ(Units("Boat").size(), 1u);
        helpers::UnitHelper* boat = Units("Boat")[0];
        // A boat covers about 0.13 in a frame, so the tolerance of 0.2 means that it is caught
        // right at the start of its road.
        EXPECT_NEAR(boat->GetPosition()[0], -10, 0.2);
        roads.insert(boat->GetPosition()[2]);
        ASSERT_TRUE(TickUntil([&] { return !traffic.IsActionRunning(); }, 60 * 4)) << "run " << run;
        // The countdown is set back to its full 3 when the run ends. Had it simply gone on since
        // the boat set out, the 2.5 seconds of road would have left about 0.5.
        EXPECT_NEAR(traffic.GetTimeRemaining(), 3, 0.05);
        Tick();
        EXPECT_TRUE(Units("Boat").empty());
    }
    EXPECT_EQ(roads, (std::set<float>{-10, 10}));
    EXPECT_EQ(timerEnds, 8);
    EXPECT_EQ(arena::ErrorsText(stage), "");
}

TEST_F(PathMotionTest, RunsThatOverlapEachRemoveTheirOwnVehicle) {
    Traffic(1);  // a vehicle a second, each on the road 2.5 seconds
    battle->Start();
    std::size_t most = 0;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Tick();
        most = std::max(most, Units("Boat").size());
    }
    EXPECT_GE(most, 2u);
    // A boat sets out each second and is gone after 2.5, so boats of age 0, 1 and 2 make three at
    // most. Vehicles left behind by their runs would have piled up over the 12 seconds.
    EXPECT_LE(Units("Boat").size(), 3u);
}

TEST_F(PathMotionTest, WithoutPointsARunOnlyLogs) {
    helpers::PathMotionAction& traffic = Traffic(1);
    traffic.pathPointsCollection.clear();
    battle->Start();
    // 100 frames are about 1.67 seconds, enough for the 1-second countdown to end and the run to
    // be tried.
    Tick(100);
    EXPECT_TRUE(Units("Boat").empty());
    ASSERT_FALSE(stage.Log().Errors().empty());
    EXPECT_EQ(stage.Log().Errors().front(), "No path points have been set.");
}

}  // namespace
