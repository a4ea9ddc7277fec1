/*
 * Walks agents over a baked mesh by ticking the stage at 60 frames a second, and checks position,
 * velocity, path status and logged errors. The fixture bakes a floor with a wall and an island
 * before a test makes its agents, and on teardown compares the number of logged errors with the
 * number the test expects. The last two tests load scenes from JSON instead, where the mesh comes
 * from source objects or from a baked file. Positions are compared exactly where the agent must
 * leave the transform alone, and within a tolerance where it has walked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "stage/navigation/nav_mesh_agent.h"
#include "stage/navigation/navigation.h"
#include "stage/world/content.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace stage {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kFrame = 1.0f / 60.0f;

/// A 20 by 20 floor split at z = 0 by a wall from x = -10 to x = 6, and an island at x = 30.
NavGeometry FloorWithWallAndIsland() {
    NavGeometry geometry;
    geometry.AddFloor({0, 0, 0}, {20, 20});
    // Centred at x = -2 and 16 wide, the box spans -10 to 6. The floor ends at 10, so the one way
    // past the wall is the gap from 6 to 10.
    geometry.AddBox(glm::translate(Mat4(1.0f), Vec3(-2, 1, 0)), {16, 2, 1});
    geometry.AddFloor({30, 0, 0}, {4, 4});
    return geometry;
}

// Exact on purpose: a tiny leftover speed does not count as standing still, and a NaN component
// gives false.
bool IsExactlyZero(Vec3 v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

class NavMeshAgentTest : public testing::Test {
protected:
    NavMeshAgentTest() {
        // Errors that a test provokes are not printed, while the log's own count and list stay
        // readable for the checks.
        stage.Log().ClearSinks();
        stage.Get<Navigation>().Bake(FloorWithWallAndIsland());
    }
    // Runs after each test of the fixture, so one that never mentions errors still fails when
    // something is logged. A test that provokes errors must raise expectedErrors to match.
    ~NavMeshAgentTest() override { EXPECT_EQ(stage.Log().ErrorCount(), expectedErrors) << ErrorsText(); }

    std::string ErrorsText() {
        std::string text;
        for (const std::string& e : stage.Log().Errors())
            text += e + "\n";
        return text;
    }
    // The position is set before the component is added, because the agent looks for its place on
    // the mesh at that moment: tests read IsOnNavMesh without a tick in between.
    NavMeshAgent& MakeAgent(Vec3 position, Object* parent = nullptr) {
        Object& object = stage.CreateObject("Unit");
        if (parent)
            object.SetParent(parent);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<NavMeshAgent>();
    }
    /// Ticks until the agent stands still with nothing left to walk; false after `limit` frames.
    bool WalkUntilArrived(NavMeshAgent& agent, int limit = 1200, bool wallStands = true) {
        for (int i = 0; i < limit; ++i) {
            stage.Tick(kFrame);
            const Vec3 p = agent.GetTransform().Position();
            // Never through the wall (its faces at z = -0.5 and 0.5, its end at x = 6).
            if (wallStands && p.x < 6.0f && std::abs(p.z) < 0.5f) {
                ADD_FAILURE() << "walked into the wall at " << p.x << ", " << p.z;
                return false;
            }
            // Both conditions are needed. An agent about to start has zero velocity with distance
            // left, and one that is braking may be close enough while still moving.
            if (agent.RemainingDistance() <= agent.StoppingDistance() + 1e-3f &&
                IsExactlyZero(agent.Velocity()))
                return true;
        }
        return false;
    }

    Stage stage;
    std::size_t expectedErrors = 0;
};

TEST_F(NavMeshAgentTest, WalksRoundTheWallAndArrivesWithVelocityExactlyZero) {
    NavMeshAgent& agent = MakeAgent({0, 0, -5});
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    // The straight line is 10 long. Even touching the wall's corners at x = 6, the way round is
    // 7.5 + 1 + 7.5 = 16, so a value over 14 shows that the wall was taken into account.
    EXPECT_GT(agent.RemainingDistance(), 14.0f);

    float topSpeed = 0;
    int frames = 0;
    for (; frames < 1200; ++frames) {
        stage.Tick(kFrame);
        topSpeed = std::max(topSpeed, glm::length(agent.Velocity()));
        const Vec3 p = agent.GetTransform().Position();
        ASSERT_FALSE(p.x < 6.0f && std::abs(p.z) < 0.5f) << "in the wall at " << p.x << ", " << p.z;
        // The first frames do not count, so that the standing start is not taken for the arrival.
        if (IsExactlyZero(agent.Velocity()) && frames > 10)
            break;
    }
    const Vec3 end = agent.GetTransform().Position();
    EXPECT_NEAR(end.x, 0, 1e-3f);
    EXPECT_NEAR(end.z, 5, 1e-3f);
    EXPECT_TRUE(IsExactlyZero(agent.Velocity()));
    // Shows two things: full speed is reached on the way, and it is not exceeded.
    EXPECT_NEAR(topSpeed, agent.Speed(), 1e-3f);
    EXPECT_LE(agent.RemainingDistance(), 1e-3f);
    // Arriving does not drop the path. HasPath stays true until something else clears it.
    EXPECT_TRUE(agent.HasPath());
    // About 15 m at 3.5 m/s, with speeding up and braking: some four and a half seconds.
    EXPECT_GT(frames, 4 * 60);
    EXPECT_LT(frames, 6 * 60);
    // Half a second more must not move the agent at all, hence the exact comparison of positions.
    for (int i = 0; i < 30; ++i)
        stage.Tick(kFrame);
    EXPECT_EQ(agent.GetTransform().Position(), end);
    EXPECT_TRUE(IsExactlyZero(agent.Velocity()));
}

TEST_F(NavMeshAgentTest, StopsAtItsStoppingDistanceAndTurnsToWhereItWalks) {
    // At x = 8 the line passes through the gap, so the walk is straight, and stopping 2 short of z
    // = 5 ends it at z = 3.
    NavMeshAgent& agent = MakeAgent({8, 0, -5});
    agent.SetStoppingDistance(2.0f);
    agent.SetAngularSpeed(720);
    ASSERT_TRUE(agent.SetDestination({8, 0, 5}));
    ASSERT_TRUE(WalkUntilArrived(agent));
    EXPECT_NEAR(agent.GetTransform().Position().z, 3.0f, 0.01f);
    EXPECT_NEAR(agent.GetTransform().Forward().z, 1.0f, 1e-3f);
}

TEST_F(NavMeshAgentTest, AnUnreachableDestinationGivesAPartialPathWalkedToItsEnd) {
    NavMeshAgent& agent = MakeAgent({8, 0, -5});
    // An unreachable goal is still accepted. The status, not the return value, tells that the path
    // falls short.
    ASSERT_TRUE(agent.SetDestination({30, 0, 0}));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
    ASSERT_TRUE(WalkUntilArrived(agent));
    // The floor ends at x = 10 and the mesh stops a radius of 0.5 before it, which gives 9.5.
    EXPECT_NEAR(agent.GetTransform().Position().x, 9.5f, 0.3f);
}

TEST_F(NavMeshAgentTest, EnablingDoesNotSnapTheObjectToTheMesh) {
    // 0.4 above the floor is near enough to count as on the mesh, yet the height must remain as it
    // was set.
    const Vec3 above{2, 0.4f, -4};
    NavMeshAgent& agent = MakeAgent(above);
    EXPECT_TRUE(agent.IsOnNavMesh());
    stage.Tick(kFrame);
    EXPECT_EQ(agent.GetTransform().Position(), above);

    // Moving the object while the agent is disabled makes enabling look up the place anew, this
    // time from beside the mesh.
    agent.SetEnabled(false);
    const Vec3 beside{9.8f, 0.2f, -4};  // off the eroded edge, within the radius
    agent.GetTransform().SetPosition(beside);
    agent.SetEnabled(true);
    stage.Tick(kFrame);
    EXPECT_EQ(agent.GetTransform().Position(), beside);
    EXPECT_TRUE(agent.IsOnNavMesh());

    // Too far from any mesh to be given a place: destinations are refused and the object stays
    // where it is.
    const Vec3 far{50, 0, 50};
    NavMeshAgent& lost = MakeAgent(far);
    EXPECT_FALSE(lost.IsOnNavMesh());
    EXPECT_FALSE(lost.SetDestination({0, 0, -5}));
    stage.Tick(kFrame);
    EXPECT_EQ(lost.GetTransform().Position(), far);
    EXPECT_TRUE(IsExactlyZero(lost.Velocity()));

    // Warp is the one explicit snap.
    ASSERT_TRUE(lost.Warp({3, 1, 3}));
    // The height of 1 that was asked for has become that of the mesh.
    EXPECT_NEAR(lost.GetTransform().Position().y, 0, 0.1f);
    EXPECT_TRUE(lost.IsOnNavMesh());
}

TEST_F(NavMeshAgentTest, NaNIsRefusedWithAnErrorNamingTheObject) {
    Object& squad = stage.CreateObject("Squad");
    // The parent gives the object the path Squad/Unit, which the error messages are searched for.
    NavMeshAgent& agent = MakeAgent({0, 0, -5}, &squad);
    ASSERT_TRUE(agent.SetDestination({0, 0, -2}));
    EXPECT_FALSE(agent.SetDestination({kNaN, 0, 3}));
    // A refused value leaves the earlier one in force: the destination here, and speed and
    // stopping distance below.
    EXPECT_EQ(agent.Destination(), Vec3(0, 0, -2));
    agent.SetSpeed(kNaN);
    agent.SetStoppingDistance(-1);
    EXPECT_EQ(agent.Speed(), 3.5f);
    EXPECT_EQ(agent.StoppingDistance(), 0.0f);
    EXPECT_FALSE(agent.Warp({0, kNaN, 0}));
    EXPECT_EQ(stage.Get<Navigation>().CalculatePath({0, 0, -5}, {0, kNaN, 0}).status, NavPathStatus::Invalid);
    // One error for each refused call: destination, speed, stopping distance, warp and path query.
    // The first four come from the agent and name its object. The fifth goes to Navigation
    // directly, with no object to name, so the loop below stops at four.
    expectedErrors = 5;
    ASSERT_EQ(stage.Log().ErrorCount(), expectedErrors) << ErrorsText();
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NE(stage.Log().Errors()[i].find("Squad/Unit"), std::string::npos) << stage.Log().Errors()[i];
    // The old destination still stands and is reached.
    ASSERT_TRUE(WalkUntilArrived(agent));
    EXPECT_NEAR(agent.GetTransform().Position().z, -2, 1e-3f);

    // An object put at NaN by someone else: one error, no step, and back to work once it is fixed.
    ASSERT_TRUE(agent.SetDestination({0, 0, -6}));
    agent.GetTransform().SetPosition({kNaN, 0, -2});
    for (int i = 0; i < 5; ++i)
        stage.Tick(kFrame);
    // Five frames at NaN add a single error, so the report is not repeated on each tick.
    expectedErrors = 6;
    ASSERT_EQ(stage.Log().ErrorCount(), expectedErrors) << ErrorsText();
    EXPECT_NE(stage.Log().Errors().back().find("Squad/Unit"), std::string::npos)
        << stage.Log().Errors().back();
    // The agent does not repair the position itself; whoever placed the object has to.
    EXPECT_TRUE(std::isnan(agent.GetTransform().Position().x));
    EXPECT_FALSE(agent.IsOnNavMesh());
    // No new SetDestination follows: the goal at z = -6 was kept through the bad frames and is
    // taken up again.
    agent.GetTransform().SetPosition({0, 0, -2});
    ASSERT_TRUE(WalkUntilArrived(agent));
    EXPECT_NEAR(agent.GetTransform().Position().z, -6, 1e-3f);
}

TEST_F(NavMeshAgentTest, StandsStillAtTimeScaleZeroAndWhenStopped) {
    NavMeshAgent& agent = MakeAgent({8, 0, -5});
    ASSERT_TRUE(agent.SetDestination({8, 0, 5}));
    stage.GetClock().SetTimeScale(0);
    for (int i = 0; i < 10; ++i)
        stage.Tick(kFrame);
    EXPECT_EQ(agent.GetTransform().Position(), Vec3(8, 0, -5));
    stage.GetClock().SetTimeScale(1);
    // Half a second of walking gives the agent some speed, so that the zero velocity after
    // SetStopped means something.
    for (int i = 0; i < 30; ++i)
        stage.Tick(kFrame);
    agent.SetStopped(true);
    // Read without a tick in between: stopping takes effect at once, with no braking.
    EXPECT_TRUE(IsExactlyZero(agent.Velocity()));
    const Vec3 held = agent.GetTransform().Position();
    stage.Tick(kFrame);
    EXPECT_EQ(agent.GetTransform().Position(), held);
    EXPECT_TRUE(agent.HasPath());
    // The path was kept, so walking goes on without a new SetDestination.
    agent.SetStopped(false);
    ASSERT_TRUE(WalkUntilArrived(agent));
    EXPECT_NEAR(agent.GetTransform().Position().z, 5, 1e-3f);
}

TEST_F(NavMeshAgentTest, AMoveFromOutsideAndANewMeshArePlannedFromAgain) {
    NavMeshAgent& agent = MakeAgent({8, 0, -5});
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    stage.Tick(kFrame);
    agent.GetTransform().SetPosition({2, 0, 7});  // placed beyond the wall by someone else
    // From {2, 7} the goal is about 2.8 away and on the same side of the wall, so 300 frames, or 5
    // seconds, are enough if the path is planned from the new place.
    ASSERT_TRUE(WalkUntilArrived(agent, 300));
    EXPECT_NEAR(agent.GetTransform().Position().x, 0, 1e-3f);

    // A new arena without the wall: the agent walks straight back.
    NavGeometry open;
    open.AddFloor({0, 0, 0}, {20, 20});
    stage.Get<Navigation>().Bake(open);
    ASSERT_TRUE(agent.SetDestination({0, 0, -5}));
    // The direct distance from z = 5 to z = -5. The way round the old wall would have been over
    // 14.
    EXPECT_NEAR(agent.RemainingDistance(), 10.0f, 0.01f);
    // The wall check is off because this walk crosses z = 0 at x = 0, where the wall used to
    // stand.
    ASSERT_TRUE(WalkUntilArrived(agent, 300, false));

    // Moved after arriving: it stays where it was put.
    agent.GetTransform().SetPosition({3, 0, 3});
    // The move comes after the goal was reached, so it drops the finished path instead of starting
    // a walk back. The second tick shows that no step follows later either.
    stage.Tick(kFrame);
    stage.Tick(kFrame);
    EXPECT_EQ(agent.GetTransform().Position(), Vec3(3, 0, 3));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_TRUE(IsExactlyZero(agent.Velocity()));

    stage.Get<Navigation>().Clear();
    // The agent finds out on its next tick that the mesh is gone.
    stage.Tick(kFrame);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({0, 0, 5}));
}

TEST(NavMeshScene, TheArenaBakesItsSourcesBeforeAgentsWakeAndTheirFieldsAreRead) {
    // The tank is listed before the ground, the mud and the surface, so it can be on the mesh only
    // if baking does not follow the order of the objects.
    Stage stage;
    stage.Log().ClearSinks();
    stage.GetScenes().LoadFromText("arena", R"({"objects": [
        {"name": "Tank", "position": [0, 0, -5],
         "components": [{"type": "NavMeshAgent", "fields": {"speed": 5, "stoppingDistance": 0.5,
                                                             "areas": ["Walkable"]}}]},
        {"name": "Ground", "position": [0, 0, 0],
         "components": [{"type": "NavMeshSource", "fields": {"shape": "Floor", "size": [20, 0, 20]}}]},
        {"name": "Mud", "position": [0, 0, 0], "rotation": [0, 90, 0],
         "components": [{"type": "NavMeshSource", "fields": {"shape": "Floor", "size": [2, 0, 20], "area": "Mud"}}]},
        {"name": "Navigation",
         "components": [{"type": "NavMeshSurface", "fields": {"agentRadius": 0.4, "areas": [{"name": "Mud", "cost": 3}]}}]}
    ]})",
                                   LoadMode::Additive, "arena.json");
    // No tick has run since the load, so the mesh must have been baked during loading itself.
    Navigation& navigation = stage.Get<Navigation>();
    ASSERT_TRUE(navigation.HasMesh());
    EXPECT_EQ(navigation.Mesh()->Settings().agentRadius, 0.4f);
    // The first area named in a scene gets id 3, after the built-in ones, and its id is also its
    // bit in an area mask.
    const int mud = navigation.GetAreaFromName("Mud");
    EXPECT_EQ(mud, 3);
    EXPECT_EQ(navigation.Areas().Cost(mud), 3.0f);
    // The strip of mud, turned to lie along x, covers z from -1 to 1.
    ASSERT_TRUE(navigation.SamplePosition({0, 0, 0.5f}, 0.1f));
    EXPECT_EQ(navigation.SamplePosition({0, 0, 0.5f}, 0.1f)->area, mud);

    auto* tank = stage.FindObjectOfType<NavMeshAgent>();
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->Speed(), 5.0f);
    EXPECT_EQ(tank->StoppingDistance(), 0.5f);
    EXPECT_TRUE(tank->IsOnNavMesh());
    // Walking only "Walkable", the tank cannot cross the mud.
    ASSERT_TRUE(tank->SetDestination({0, 0, 5}));
    // The "areas" field became a mask with one bit for each area named. The mud reaches across the
    // whole floor, so with that bit missing the far side is out of reach.
    EXPECT_EQ(tank->AreaMask(), 1u << NavAreas::kWalkable);
    EXPECT_EQ(tank->PathStatus(), NavPathStatus::Partial);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u);
}

TEST(NavMeshScene, TheArenaReadsABakedFileAndItsUnloadClearsTheMesh) {
    NavGeometry geometry;
    geometry.AddFloor({0, 0, 0}, {10, 10});
    const std::string bytes = NavMesh::Bake(geometry).ToBytes();
    Stage stage;
    stage.Log().ClearSinks();
    // The baked bytes are put in as content under a file name, so the surface reads them as it
    // would a file. The second entry keeps just the first 100 bytes and cannot be a whole mesh.
    stage.GetContent().AddText("navmesh/arena_3.bin", bytes);
    stage.GetContent().AddText("navmesh/broken.bin", bytes.substr(0, 100));
    const char* arena = R"({"objects": [{"name": "Navigation",
        "components": [{"type": "NavMeshSurface", "fields": {"file": "navmesh/arena_3.bin"}}]}]})";
    stage.GetScenes().LoadFromText("arena", arena, LoadMode::Additive, "arena.json");
    Navigation& navigation = stage.Get<Navigation>();
    ASSERT_TRUE(navigation.HasMesh());
    EXPECT_EQ(navigation.CalculatePath({-4, 0, -4}, {4, 0, 4}).status, NavPathStatus::Complete);

    stage.GetScenes().Unload("arena");
    // Some frames are given for the unload to take effect before the mesh is expected to be gone.
    for (int i = 0; i < 3; ++i)
        stage.Tick(kFrame);
    EXPECT_FALSE(navigation.HasMesh());

    stage.GetScenes().LoadFromText("broken", R"({"objects": [{"name": "Navigation",
        "components": [{"type": "NavMeshSurface", "fields": {"file": "navmesh/broken.bin"}}]}]})",
                                   LoadMode::Additive, "broken.json");
    // The load does not throw for a damaged file: the scene goes on without a mesh, and one error
    // names the file.
    EXPECT_FALSE(navigation.HasMesh());
    ASSERT_EQ(stage.Log().ErrorCount(), 1u);
    EXPECT_NE(stage.Log().Errors()[0].find("navmesh/broken.bin"), std::string::npos)
        << stage.Log().Errors()[0];
}

}  // namespace
}  // namespace stage
